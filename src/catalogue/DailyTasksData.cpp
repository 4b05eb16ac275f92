/*
 * Reads the daily-task templates from JSON and hands out one shared set. Each template's own
 * fields are checked first and the list as a whole afterwards; a fault in either makes FromJson
 * return false and leave its output untouched. Templates() and OverrideTemplates() work on the
 * same holder.
 */
#include "catalogue/DailyTasksData.h"

#include "catalogue/LoadOnce.h"
#include "catalogue/RecordFields.h"

namespace Source::Scripts::DailyTasks {

// A template: its kind, target and reward. Progress and the claimed flag belong to a live task.
void ReadFields(Catalogue::FieldReader& r, DailyTaskItem& out) {
  r.Required("id", out.id);
  r.Required("type", out.type);
  r.Required("maxProgress", out.maxProgress, Catalogue::AtLeast(1));
  r.Required("reward", out.reward);
}

}  // namespace Source::Scripts::DailyTasks

namespace DailyTasks {

void ReadFields(Catalogue::FieldReader& r, DailyTasksData& out) {
  // A missing, empty or faulty list has already been reported, so the position check is skipped.
  if (!r.Required("allTasks", out.allTasks, Catalogue::NonEmpty())) return;
  for (std::size_t i = 0; i < out.allTasks.size(); ++i) {
    // Ids must equal positions: a template with id 5 at index 2 gives a fault at allTasks[2].id.
    if (out.allTasks[i].id != static_cast<int>(i)) {
      r.Fail("allTasks[" + std::to_string(i) + "].id",
             std::to_string(out.allTasks[i].id) + " differs from the template's position " + std::to_string(i));
    }
  }
}

namespace {
Catalogue::LoadOnce<DailyTasksData> g_templates("DailyTasksData");
}  // namespace

const DailyTasksData& DailyTasksData::Templates() { return g_templates.Get(); }
void DailyTasksData::OverrideTemplates(DailyTasksData data) { g_templates.Override(std::move(data)); }

std::string_view DailyTasksData::GetKeyByType(DailyTaskType type) {
  for (const auto& [kind, key] : DescriptionKeys) {
    if (kind == type) return key;
  }
  // A kind without an entry in DescriptionKeys gives an empty view.
  return {};
}

bool DailyTasksData::FromJson(const nlohmann::json& json, DailyTasksData& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

}  // namespace DailyTasks
