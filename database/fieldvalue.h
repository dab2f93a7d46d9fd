#pragma once

#include <QString>
#include <variant>

// A cell as the loaders take it: Null, text or a number.
using FieldValue = std::variant<std::monostate, QString, double>;
