/*
 * Maps each Jet reader error kind to a numbered program error; Damaged leaves the switch and takes
 * the 3343 path.
 */
#include "database/databaseerror.h"

FatalError databaseError(const jet::read::ReadError &error, const QString &path)
{
    using Kind = jet::read::ReadError::Kind;
    switch (error.kind()) {
    case Kind::WrongPassword: return DatabaseError::notValidPassword();
    case Kind::TableNotFound: return DatabaseError::tableNotFound(error.table());
    case Kind::Damaged: break;
    }
    return DatabaseError::unrecognizedFormat(path).withDetails(error.reason());
}
