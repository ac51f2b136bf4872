#pragma once

#include "drill/frame/file_context.hpp"
#include "drill/lesson/lesson_state.hpp"
#include "drill/lesson/title_list.hpp"
#include "drill/lesson/unit_file.hpp"
#include "drill/parameters/settings_record.hpp"
#include "drill/rewards/praise_generator.hpp"

namespace vek {

// Everything the drill remembers during a run; main owns it.
struct DrillState {
    SettingsRecord settings;
    FileContext fileContext = FileContext::None;
    float typedNumber = 0;  // the set or unit number typed last
    TitleList titleList;
    UnitFile unit;
    LessonState lesson;
    PraiseGenerator praiseGenerator;
};

}  // namespace vek
