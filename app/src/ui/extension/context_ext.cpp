/*
 * Returns the primary colour of the Theme singleton's data, read afresh on each call.
 */
#include "ui/extension/context_ext.h"

#include "ui/theme/theme.h"

QColor ContextExt::primaryColor()
{
    return Theme::instance()->data().primaryColor;
}
