#pragma once

#include "drill/state/file_context.hpp"
#include "drill/state/lesson_state.hpp"
#include "drill/state/praise_generator.hpp"
#include "drill/state/settings_record.hpp"
#include "drill/state/title_list.hpp"
#include "drill/state/unit_file.hpp"
#include "material/progress/schedule_cache.hpp"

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
    // The learner's switch of the coach, read once at start; off, every screen
    // is as it has always been.
    bool coachOn = false;
    // The learner's switch of speech, read once, at the first screen that can
    // speak; off, every screen is as it has always been.
    bool speechOn = false;
    bool speechSwitchRead = false;
    // The schedule the coach's row at the unit prompt shows, kept while the
    // log stays as it was.
    ScheduleCache dueSchedule;
};

}  // namespace vek
