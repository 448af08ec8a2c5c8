#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

// A lookup of a type that was never registered.
class ServiceNotRegisteredError : public std::logic_error
{
public:
    explicit ServiceNotRegisteredError(const QString &typeName);
};

// A lookup with a parameter of the wrong type, or without one where the registration needs it.
class ServiceLookupError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

QString readableTypeName(const std::type_info &type);

// The process-wide registry that maps a type to the way its instances are produced.
// Lifetimes: pre-resolved (created asynchronously while the registry is filled), singleton
// (created at registration), lazy singleton (created at the first lookup), factory (a new
// instance at every lookup) and factory with parameter (a new instance from the lookup's
// argument). Registering a type again replaces the earlier registration.
class ServiceLocator
{
public:
    template<typename T>
    QCoro::Task<> registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> create)
    {
        auto instance = co_await create();
        put<T>(Entry{instance, {}, {}});
    }

    template<typename T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        put<T>(Entry{std::move(instance), {}, {}});
    }

    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> create)
    {
        put<T>(Entry{{}, [create] { return std::any(create()); }, {}});
    }

    template<typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> create)
    {
        put<T>(Entry{{}, {}, [create](const std::any &) { return std::any(create()); }, false});
    }

    template<typename T, typename Param>
    void registerFactoryParam(std::function<std::shared_ptr<T>(const Param &)> create)
    {
        put<T>(Entry{{}, {}, [create](const std::any &param) {
            const auto *value = std::any_cast<Param>(&param);
            if (!value)
                throw ServiceLookupError("lookup of " + readableTypeName(typeid(T)).toStdString()
                                         + " needs a parameter of type "
                                         + readableTypeName(typeid(Param)).toStdString());
            return std::any(create(*value));
        }, true});
    }

    template<typename T>
    std::shared_ptr<T> get()
    {
        return std::any_cast<std::shared_ptr<T>>(resolve(typeid(T), {}));
    }

    template<typename T, typename Param>
    std::shared_ptr<T> get(const Param &param)
    {
        return std::any_cast<std::shared_ptr<T>>(resolve(typeid(T), std::any(param)));
    }

    template<typename T>
    bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // Completes when every asynchronous registration is ready. They are awaited as they are
    // made, so this completes at once; it stays as the point where start-up waits for them.
    QCoro::Task<> allReady();

    // Tests start from an empty registry.
    void reset();

private:
    struct Entry
    {
        std::any instance;                                  // singletons, once created
        std::function<std::any()> createOnce;               // lazy singletons
        std::function<std::any(const std::any &)> create;   // factories
        bool takesParameter = false;
    };

    template<typename T>
    void put(Entry entry)
    {
        m_entries.insert_or_assign(std::type_index(typeid(T)), std::move(entry));
    }

    std::any resolve(const std::type_info &type, const std::any &param);

    std::unordered_map<std::type_index, Entry> m_entries;
};

// The one registry of the process.
ServiceLocator &getIt();
