<html>
<head>
<meta name="report-title" content="Critical Activities">
<meta name="report-description" content="The critical activities that are not complete, with their relationships.">
<title>{{project_title}} - Critical Activities</title>
</head>
<body>
<h2>{{project_title}}: critical activities</h2>
<p>Data date {{data_date}}; finish {{project_finish}}.</p>
{{CRITICAL:x-activity-table=columns[id,description,current-start,current-finish,total-float=Float],filter[is-critical],sort-by[early-start],pred-succ[]}}
</body>
</html>
