#pragma once

// The head of the TASK table both generated benchmark files write: every
// field the exporting tool writes, in its order.

inline constexpr const char* xer_task_table_head =
    "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\tphys_complete_pct\trev_fdbk_flag\test_wt\t"
    "lock_plan_flag\tauto_compute_act_flag\tcomplete_pct_type\ttask_type\tduration_type\tstatus_code\t"
    "task_code\ttask_name\trsrc_id\ttotal_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt\t"
    "act_work_qty\tremain_work_qty\ttarget_work_qty\ttarget_drtn_hr_cnt\ttarget_equip_qty\t"
    "act_equip_qty\tremain_equip_qty\tcstr_date\tact_start_date\tact_end_date\tlate_start_date\t"
    "late_end_date\texpect_end_date\tearly_start_date\tearly_end_date\trestart_date\treend_date\t"
    "target_start_date\ttarget_end_date\trem_late_start_date\trem_late_end_date\tcstr_type\t"
    "priority_type\tsuspend_date\tresume_date\tfloat_path\tfloat_path_order\tguid\ttmpl_guid\t"
    "cstr_date2\tcstr_type2\tdriving_path_flag\tact_this_per_work_qty\tact_this_per_equip_qty\t"
    "external_early_start_date\texternal_late_end_date\tcreate_date\tupdate_date\tcreate_user\t"
    "update_user\tlocation_id\r\n";
