// The service registry: its five lifetimes and its failures.
#include "di/service_locator.h"

#include <QTest>

namespace {

// Counts constructions in a static so a test can tell whether two lookups reused one instance or
// built two.
struct Counted
{
    static inline int created = 0;
    int value;
    explicit Counted(int v = 0) : value(v) { ++created; }
};
// A type looked up without registration, whose name the error must carry; parameterMismatchFails
// also registers it with a factory that takes no argument.
struct Unregistered
{
};
// Holds a Counted so a lazy creator can be shown to look up another service.
struct Dependent
{
    std::shared_ptr<Counted> dependency;
};

} // namespace

class TstServiceLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Clearing the registry and the counter makes each test and data row count from nothing.
        m_registry.reset();
        Counted::created = 0;
    }

    void lifetimes_data();
    void lifetimes();
    void lazySingletonIsCreatedAtFirstLookup();
    void factoryWithParameterUsesTheArgument();
    void unregisteredLookupNamesTheType();
    void parameterMismatchFails();
    void registeringAgainReplaces();
    void lazyCreatorMayLookUpOthers();

private:
    ServiceLocator m_registry;
};

void TstServiceLocator::lifetimes_data()
{
    QTest::addColumn<QString>("lifetime");
    QTest::addColumn<bool>("sameInstance");

    QTest::newRow("pre-resolved") << "preResolved" << true;
    QTest::newRow("singleton") << "singleton" << true;
    QTest::newRow("lazy singleton") << "lazy" << true;
    QTest::newRow("factory") << "factory" << false;
}

void TstServiceLocator::lifetimes()
{
    QFETCH(QString, lifetime);
    QFETCH(bool, sameInstance);
    if (lifetime == "preResolved")
        QCoro::waitFor(m_registry.registerSingletonAsync<Counted>(
            []() -> QCoro::Task<std::shared_ptr<Counted>> { co_return std::make_shared<Counted>(); }));
    else if (lifetime == "singleton")
        m_registry.registerSingleton(std::make_shared<Counted>());
    else if (lifetime == "lazy")
        m_registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
    else
        m_registry.registerFactory<Counted>([] { return std::make_shared<Counted>(); });

    const auto first = m_registry.get<Counted>();
    const auto second = m_registry.get<Counted>();

    QVERIFY(first && second);
    QCOMPARE(first == second, sameInstance);
    // The shared lifetimes build one Counted over two lookups; the factory builds one per lookup.
    QCOMPARE(Counted::created, sameInstance ? 1 : 2);
}

void TstServiceLocator::lazySingletonIsCreatedAtFirstLookup()
{
    m_registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
    // A lazy registration builds nothing until the first get.
    QCOMPARE(Counted::created, 0);
    m_registry.get<Counted>();
    QCOMPARE(Counted::created, 1);
}

void TstServiceLocator::factoryWithParameterUsesTheArgument()
{
    // registerFactoryParam ties the factory to an int argument, and get passes 7 through to it.
    m_registry.registerFactoryParam<Counted, int>([](const int &v) { return std::make_shared<Counted>(v); });
    const auto a = m_registry.get<Counted>(7);
    const auto b = m_registry.get<Counted>(7);
    QCOMPARE(a->value, 7);
    // The same argument still gives a new object on each call.
    QVERIFY(a != b);
}

void TstServiceLocator::unregisteredLookupNamesTheType()
{
    try {
        m_registry.get<Unregistered>();
        QFAIL("the lookup of an unregistered type must fail");
    } catch (const ServiceNotRegisteredError &error) {
        // The message has to name the unregistered type, so Unregistered appears in what().
        QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("Unregistered")), error.what());
    }
}

void TstServiceLocator::parameterMismatchFails()
{
    m_registry.registerFactoryParam<Counted, int>([](const int &v) { return std::make_shared<Counted>(v); });
    // Looking up without an argument, or with a QString where an int is registered, fails, as does
    // passing an argument to a factory that takes none.
    QVERIFY_THROWS_EXCEPTION(ServiceLookupError, m_registry.get<Counted>());
    QVERIFY_THROWS_EXCEPTION(ServiceLookupError, m_registry.get<Counted>(QStringLiteral("7")));
    m_registry.registerFactory<Unregistered>([] { return std::make_shared<Unregistered>(); });
    QVERIFY_THROWS_EXCEPTION(ServiceLookupError, m_registry.get<Unregistered>(1));
}

void TstServiceLocator::registeringAgainReplaces()
{
    m_registry.registerSingleton(std::make_shared<Counted>(1));
    m_registry.registerSingleton(std::make_shared<Counted>(2));
    // The second registration wins, and registering again raises no error.
    QCOMPARE(m_registry.get<Counted>()->value, 2);
}

void TstServiceLocator::lazyCreatorMayLookUpOthers()
{
    m_registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(3); });
    m_registry.registerLazySingleton<Dependent>(
        [this] { return std::make_shared<Dependent>(Dependent{m_registry.get<Counted>()}); });
    const auto dependent = m_registry.get<Dependent>();
    QCOMPARE(dependent->dependency, m_registry.get<Counted>());
    // Dependent is built once and the next lookup returns that same instance.
    QCOMPARE(m_registry.get<Dependent>(), dependent);
}

QTEST_GUILESS_MAIN(TstServiceLocator)
#include "tst_service_locator.moc"
