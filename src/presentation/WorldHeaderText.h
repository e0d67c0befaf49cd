#pragma once

class TextBoxLocalizer;

// The hill's name in a localised text box (the title's and the achievements' world headers). This is
// the operation other code has always called as ManagerUtilities' UpdateWorldHeader; it keeps that
// name here, with the text boxes. Static only.
class WorldHeaderText {
public:
    // Shows the hill's name ("world_names" element `world`; negative: the current hill) in the box;
    // nothing without a box.
    static void UpdateWorldHeader(TextBoxLocalizer* worldHeader, int world = -1);
};
