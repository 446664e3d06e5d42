<html>
<head>
<meta name="report-title" content="Activity Codes">
<meta name="report-description" content="Every activity code with its values and how many activities carry each.">
<title>{{project_title}} - Activity Codes</title>
</head>
<body>
<h2>{{project_title}}: activity codes</h2>
{{CODES:x-activity-code-table=}}
</body>
</html>
