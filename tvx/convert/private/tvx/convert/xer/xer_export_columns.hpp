#pragma once

// The column definitions of the XER export, grouped by table. Each is one
// object built at start-up; a definition that several tables share is one
// object added to each.

#include "tvx/convert/xer/xer_export_records.hpp"

namespace tvx::xer {

// Identifier of the row's project: SCHEDOPTIONS, PROJECT, ACTVTYPE,
// ACTVCODE, TASKACTV and TASKRSRC.
extern const Column proj_id;

namespace obs {
extern const Column obs_id, parent_obs_id, guid, seq_num, obs_name, obs_descr;
}

namespace project {
extern const Column project_flag, name_sep_char, proj_short_name, clndr_id, critical_drtn_hr_cnt, def_cost_per_qty,
    last_recalc_date, plan_start_date, plan_end_date, scd_end_date, add_by_name, loaded_scope_level, rsrc_self_add_flag,
    rsrc_multi_assign_flag, critical_path_type, rem_target_link_flag;
}

namespace calendar {
extern const Column clndr_id, clndr_name, proj_id, clndr_type, clndr_data, default_flag;
}

namespace schedoptions {
extern const Column schedoptions_id, sched_retained_logic, sched_float_type, sched_calendar_on_relationship_lag,
    sched_use_expect_end_flag, sched_progress_override;
}

namespace task {
extern const Column task_id, proj_id, wbs_id, clndr_id, phys_complete_pct, complete_pct_type, task_type, status_code,
    task_code, task_name, total_float_hr_cnt, free_float_hr_cnt, remain_drtn_hr_cnt, act_work_qty, remain_work_qty,
    target_work_qty, target_drtn_hr_cnt, target_equip_qty, act_equip_qty, remain_equip_qty, cstr_date, act_start_date,
    act_end_date, late_start_date, late_end_date, expect_end_date, early_start_date, early_end_date, target_start_date,
    target_end_date, cstr_type, guid, suspend_date, resume_date, cstr_date2, cstr_type2, driving_path_flag,
    external_early_start_date, external_late_end_date, duration_type, restart_date, reend_date, rsrc_id;
}

namespace taskpred {
extern const Column task_pred_id, task_id, pred_task_id, proj_id, pred_proj_id, pred_type, lag_hr_cnt;
}

namespace wbs {
extern const Column wbs_id, proj_id, obs_id, proj_node_flag, wbs_short_name, wbs_name, phase_id, parent_wbs_id, seq_num;
// seq_num of a short name: a whole signed 32-bit decimal number ("+7",
// "-3"), else 0.
std::int32_t short_name_sequence(std::string_view shortName);
} // namespace wbs

namespace actvtype {
extern const Column actv_code_type_id, actv_short_len, seq_num, actv_code_type, wbs_id, actv_code_type_scope;
}

namespace actvcode {
extern const Column actv_code_id, actv_code_name, short_name, parent_actv_code_id;
}

namespace resource {
extern const Column rsrc_id, parent_rsrc_id, guid, rsrc_seq_num, rsrc_name, rsrc_short_name, def_qty_per_hr,
    cost_qty_type, active_flag, auto_compute_acts_flag, def_cost_qty_link_flag, rsrc_type;
}

namespace resource_rate {
extern const Column rsrc_rate_id, max_qty_per_hr, cost_per_qty;
}

namespace resource_assignment {
extern const Column taskrsrc_id, remain_qty, target_qty, remain_qty_per_hr, target_qty_per_hr, act_reg_qty, target_cost,
    act_reg_cost, remain_cost, rem_late_start_date, rem_late_end_date, rollup_dates_flag, rate_type, rsrc_type,
    cost_per_qty_source_type, cost_qty_link_flag, cost_per_qty;
}

} // namespace tvx::xer
