<html>
<head>
<meta name="report-title" content="Schedule Summary">
<meta name="report-description" content="Project dates, progress and costs, then every activity with its dates and floats.">
<title>{{project_title}} - Schedule Summary</title>
</head>
<body>
<h2>{{project_title}}</h2>
<p>Run on {{run_date}}. Data date {{data_date}}; start {{project_start}}; finish {{project_finish}}.</p>
<table border="0" cellspacing="2" cellpadding="1">
<tr><td>Calendar</td><td>{{calendar}}</td><td>Base units</td><td>{{base_units}}</td></tr>
<tr><td>Calendar days</td><td>{{calendar_days_total}} ({{calendar_days_remaining}} remaining)</td><td>Working days</td><td>{{work_days_total}} ({{work_days_remaining}} remaining)</td></tr>
<tr><td>Activities</td><td>{{number_of_activities}}</td><td>Complete</td><td>{{activities_completed}} ({{activities_completed_percent}}%), {{activities_in_progress}} in progress, {{activities_remaining}} remaining</td></tr>
<tr><td>Crew days</td><td>{{crew_days_total}} ({{crew_days_remaining}} remaining)</td><td>Percent complete</td><td>{{percent_complete}}%</td></tr>
<tr><td>Budget</td><td>{{budgeted_total}}</td><td>Billed</td><td>{{billed_total}} ({{billed_total_percent}}%)</td></tr>
<tr><td>Cost to complete</td><td>{{cost_to_complete}}</td><td>Estimated total</td><td>{{cost_total}}</td></tr>
<tr><td>Schedule check</td><td>{{cpm_checker_result}}</td><td>Last run</td><td>{{cpm_checker_run_date}}</td></tr>
</table>
<h3>Activities</h3>
{{ACTIVITIES:x-activity-table=columns[id,description,original-duration,remaining-duration,current-start=Start,current-finish=Finish,late-start,late-finish,total-float],sort-by[early-start]}}
</body>
</html>
