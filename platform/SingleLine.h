#pragma once

#include <QString>

#include <optional>

// Titles, names and categories are one line wherever they are shown or
// written out. Text pasted into their fields can carry line breaks, which
// would then forge headings and list items in an export, so each break
// (a CR LF pair counting as one) becomes a single space. Notes are not
// passed through this.
namespace SingleLine {

[[nodiscard]] QString from(const QString &text);
[[nodiscard]] std::optional<QString> from(const std::optional<QString> &text);

} // namespace SingleLine
