#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured lines; the console stays quiet unless asked.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
