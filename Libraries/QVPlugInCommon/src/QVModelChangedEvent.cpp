/*
 * Defines the event type that handlers of QVModelChangedEvent bind to.
 */
#include "QVModelChangedEvent.h"

wxDEFINE_EVENT(QV_EVT_MODEL_CHANGED, QVModelChangedEvent);
