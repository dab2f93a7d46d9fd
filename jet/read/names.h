#pragma once

#include <QString>

namespace jet::read {

// Access tells names apart regardless of case: two names are one when their
// keys are.
inline QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace jet::read
