#pragma once

#include <string>

#include "engine/scene/Component.h"

// Fills the canvas text and the bitmap text label of its object from a string-table key each time
// the object is enabled. A missing key leaves the text empty.
class QuarvelLocalizationItem : public engine::Component {
public:
    void OnEnable() override;

    // Key path into the string table.
    std::string IDPath;
    // Element of an array entry; -1 for none.
    int Index = -1;
    bool ForceUppercase = false;
    bool ForceLowercase = false;

    // Upper- or lower-cases ASCII and Latin-1 letters of a UTF-8 text; other characters stay.
    static std::string ChangeCase(const std::string& text, bool upper);
};
