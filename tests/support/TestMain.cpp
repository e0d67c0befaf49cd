#include <gtest/gtest.h>

#include "app/Registration.h"
#include "engine/base/Log.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured lines; the console stays quiet unless asked.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // The folders' hooks into each other, as the app installs them.
    Registration::LinkFolders();
    return RUN_ALL_TESTS();
}
