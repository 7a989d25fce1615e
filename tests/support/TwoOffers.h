#pragma once

#include <nlohmann/json.hpp>

namespace support {

// For a content without offers of its own: a mine boost at index 0 and the age boost at 1,
// where the ages read it, with a text for each of the eight languages.
template <class Json> Json TwoOffers() {
    const Json texts = Json::array({"o", "o", "o", "o", "o", "o", "o", "o"});
    Json offers = Json::array();
    for (int type = 0; type < 2; ++type) {
        offers.push_back({{"index", type},
                          {"type", type},
                          {"activeTime", 60},
                          {"nextOfferTime", 60},
                          {"count", 2},
                          {"img", "item"},
                          {"offerName", texts},
                          {"offerMainText", texts},
                          {"offerWatchedText", texts}});
    }
    return offers;
}

} // namespace support
