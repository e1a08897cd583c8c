#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tramonel::report {

// Display formats of printed values, always with Brazilian separators.
//
// Numbers: up to three sections "positive;negative;zero", each an optional prefix, a
// digit pattern and an optional suffix: "#,0.00;-#,0.00", "$#,0.00;($#,0.00)", "0.00 %",
// "#,0;-#,0", "#,0.00km;-#,0.00km". "," in the pattern groups thousands, "0" is a
// required digit, "#" an optional one. "$" prints as "R$ " (as data::formatMoney does),
// so 1234.5 with "$#,0.00;($#,0.00)" is "R$ 1.234,50" and -1234.5 "(R$ 1.234,50)". The
// negative section prints the absolute value; without one a minus goes in front. "%"
// is a literal: 10 with "0.00 %" is "10,00 %".
QString displayNumber(double value, const QString& format);

// Dates: "dd/mm/yyyy", "dd/mm/yyyy hh:nn" ("nn", or "mm" after hours, is minutes).
// Qt's own letters ("dd/MM/yyyy HH:mm") mean the same.
QString displayDateTime(const QDateTime& value, const QString& format);

// Any value as printed. Null is empty. Without a format numbers print plainly with a
// decimal comma ("1234,5"), dates as "dd/mm/yyyy" and date-times with their time when
// it is not midnight. Dates stored as ISO text (SQLite) print as dates; numbers that
// arrive as text take a number format.
QString displayText(const QVariant& value, const QString& format = {});

} // namespace tramonel::report
