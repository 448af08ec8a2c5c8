#pragma once

#include <qcoro/qcorotask.h>

class ServiceLocator;

// The data layer's registrations: stores, endpoint clients, the server client and the
// services, in their fixed order.
QCoro::Task<> registerCheckinDataPackageModule(ServiceLocator &registry);
