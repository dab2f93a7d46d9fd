#pragma once

#include <QString>

// Access tells names apart regardless of case: two names are one when their
// keys are.
namespace JetNames {
inline QString key(const QString &name)
{
    return name.toCaseFolded();
}
}
