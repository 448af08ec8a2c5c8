/*
 * Closing happens once: only the first call emits closedChanged.
 */
#include "core/bloc.h"

void BlocBase::close()
{
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closedChanged();
}
