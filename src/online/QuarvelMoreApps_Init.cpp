#include "online/QuarvelMoreApps_Init.h"

QuarvelMoreApps_Init& QuarvelMoreApps_Init::instance()
{
    static QuarvelMoreApps_Init loader;
    return loader;
}
