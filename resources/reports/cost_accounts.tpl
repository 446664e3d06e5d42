<html>
<head>
<meta name="report-title" content="Cost Accounts">
<meta name="report-description" content="The cost-account tree with budgets, costs to date and estimates.">
<title>{{project_title}} - Cost Accounts</title>
</head>
<body>
<h2>{{project_title}}: cost accounts</h2>
{{COSTS:x-cost-account-table=columns[budget,billed,budget-remaining,est-remaining-cost,est-total-cost,est-total-variance]}}
</body>
</html>
