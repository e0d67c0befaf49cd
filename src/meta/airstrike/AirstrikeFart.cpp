/*
 * Fills a list row with the values HandleSendClick copies into a send.
 */
#include "meta/airstrike/AirstrikeFart.h"

void AirstrikeFart::Setup(const std::string& id, int starCost)
{
    groupId = id;
    cost = starCost;
}
