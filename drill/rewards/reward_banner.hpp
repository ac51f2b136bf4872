#pragma once

#include <array>
#include <string_view>

namespace vek {

// VEK! in block letters for rows 5 to 17 of the 80-column screen. Each letter
// is drawn with its own letter and keeps to its band (V 6-20, E 24-48,
// K 54-68); the mark is II in columns 73-74 with an O below for its dot.
inline constexpr std::array<std::string_view, 13> rewardBanner = {
    "     VVV         VVV   EEEEEEEEEEEEEEEEEEEEEEEEE     KKKK       KKKK    II",
    "     VVV         VVV   EEEEEEEEEEEEEEEEEEEEEEEEE     KKKK       KKKK    II ",
    "      VVV       VVV    EEEE                          KKKK     KKKK      II",
    "      VVV       VVV    EEEE                          KKKK    KKKK       II",
    "       VVV     VVV     EEEE                          KKKK  KKKK         II",
    "       VVV     VVV     EEEEEEEEEEEEEEEEEEEEE         KKKK KKKK          II",
    "        VVV   VVV      EEEEEEEEEEEEEEEEEEEEE         KKKKKKKK           II",
    "        VVV   VVV      EEEEEEEEEEEEEEEEEEEEE         KKKK KKKK          II   ",
    "         VVV VVV       EEEE                          KKKK  KKKK         II",
    "         VVV VVV       EEEE                          KKKK    KKKK       II",
    "          VVVVV        EEEE                          KKKK     KKKK      II",
    "          VVVVV        EEEEEEEEEEEEEEEEEEEEEEEEE     KKKK       KKKK",
    "           VVV         EEEEEEEEEEEEEEEEEEEEEEEEE     KKKK       KKKK     O",
};

}  // namespace vek
