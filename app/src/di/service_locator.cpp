/*
 * Looks up registered types. The type's std::type_index finds its entry. A factory then runs on
 * every lookup, a lazy singleton is built once and stored, and otherwise the stored instance is
 * returned. Lookup failures carry a demangled type name.
 */
#include "di/service_locator.h"

#include <cxxabi.h>

#include <cstdlib>

// Demangles the type name through the C++ ABI, falling back to the raw name when the status is not
// 0. The demangled buffer is allocated with malloc, hence std::free, which also accepts the null
// left by a failed demangling.
QString readableTypeName(const std::type_info &type)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

ServiceNotRegisteredError::ServiceNotRegisteredError(const QString &typeName)
    : std::logic_error(QStringLiteral("The type %1 is not registered in the service registry")
                           .arg(typeName)
                           .toStdString())
{
}

std::any ServiceLocator::resolve(const std::type_info &type, const std::any &param)
{
    const auto it = m_entries.find(std::type_index(type));
    if (it == m_entries.end())
        throw ServiceNotRegisteredError(readableTypeName(type));
    Entry &entry = it->second;
    if (entry.create) {
        // The parameter must be present exactly when the registration takes one. A parameter of
        // the wrong type is caught later, by the factory's own any_cast.
        if (entry.takesParameter != param.has_value()) {
            const QString problem = entry.takesParameter ? QStringLiteral("The lookup of %1 needs a parameter")
                                                         : QStringLiteral("The lookup of %1 takes no parameter");
            throw ServiceLookupError(problem.arg(readableTypeName(type)).toStdString());
        }
        return entry.create(param);
    }
    // Eager singletons already hold an instance, so only a lazy singleton reaches this point, and
    // only on its first lookup.
    if (!entry.instance.has_value()) {
        // The creator may look up other types, which can rehash the map: find the entry again.
        const auto createOnce = entry.createOnce;
        std::any created = createOnce();
        m_entries.at(std::type_index(type)).instance = created;
        return created;
    }
    return entry.instance;
}

QCoro::Task<> ServiceLocator::allReady()
{
    co_return;
}

void ServiceLocator::reset()
{
    m_entries.clear();
}

ServiceLocator &getIt()
{
    static ServiceLocator registry;
    return registry;
}
