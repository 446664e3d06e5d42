#include "tvx/app/column_fitting.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_id_column_fit.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

namespace tvx::app {

void fit_columns_to_values(Project& project) {
  render::RenderPack measuring;
  measuring.platform = ui::wx::create_platform_specifics();
  render::widen_id_columns_to_ids(project, measuring);
  render::widen_actual_date_columns(project, measuring);
}

} // namespace tvx::app
