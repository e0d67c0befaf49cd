#include "hill_objects/EyeStickEye.h"

// The eye's wobble and sound arrive with the eye; the count is kept.
void EyeStickEye::Trigger(bool /*playSound*/)
{
    ++triggers;
}
