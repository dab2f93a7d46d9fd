/*
 * A function-local static: one Forms for the whole program, built on first call.
 */
#include "windowparts/forms.h"

Forms &forms()
{
    static Forms all;
    return all;
}
