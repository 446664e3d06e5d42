<html>
<head>
<meta name="report-title" content="Schedule Check">
<meta name="report-description" content="The thresholds and results of the last schedule check, with the explanations given.">
<title>{{project_title}} - Schedule Check</title>
</head>
<body>
<h2>{{project_title}}: schedule check</h2>
<p>Result: {{cpm_checker_result}}; last run {{cpm_checker_run_date}}.</p>
{{CHECK:x-cpm-checker-table=}}
</body>
</html>
