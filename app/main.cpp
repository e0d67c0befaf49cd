#include "engine/base/Log.h"

int main()
{
    engine::Log::Info("Tumblezot");
    return 0;
}
