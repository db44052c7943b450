// The shop's content, read from content/catalogue.json: the store's catalogue (groups, products,
// upgrade chains) and the mystery-box reward table.
#pragma once

#include "platform/store/store_catalogue.h"
#include "shop/mystery_box_reward.h"

class ContentNode;

struct StoreContent {
  StoreCatalogue catalogue;
  BraceUI::MysteryBoxRewardConfig mysteryBox;
};

// A bad file throws ContentError naming the file and JSON path: unknown keys, duplicate product ids,
// unknown types and currencies, chains naming missing products, amounts out of range.
StoreContent ParseStoreContent(const ContentNode& root);
