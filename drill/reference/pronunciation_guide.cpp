#include "drill/reference/pronunciation_guide.hpp"

#include "drill/reference/guide_page.hpp"

#include <array>

namespace vek {

void showPronunciationGuide(Console& console)
{
    const std::array<const GuidePage*, 5> pages = {&phoneticKeyPage(), &silentLettersPage(),
                                                   &soundedVowelsPage(), &vowelGroupsPage(),
                                                   &consonantsPage()};
    for (const GuidePage* page : pages) {
        const std::string typed = showGuidePage(console, *page);
        if (typed == "R" || typed == "r") return;
    }
    // Past the last page the guide leads back, whatever was typed there.
}

}  // namespace vek
