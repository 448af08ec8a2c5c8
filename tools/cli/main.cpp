// kestory-cli: runs one command of the kiosk's data layer without a window, for staff and IT
// to diagnose a kiosk's connection, and for tests.
//
//   kestory-cli [--base-url URL] [--data-dir DIR] COMMAND [ARGUMENTS]
//
// Exit 0 with one line on standard output; 1 with the failure's toast text on standard
// error; 2 with the usage for a bad command line.
#include "config/configurations/configurations.h"
#include "data/service/background_tasks.h"
#include "data/source/auth_local_store.h"
#include "di/di.h"
#include "di/service_locator.h"
#include "domain/api/api_exceptions.h"
#include "domain/api/failure_text.h"
#include "domain/models/json_value.h"
#include "domain/repo/account_repo.h"
#include "domain/repo/auth_repo.h"
#include "domain/repo/checkin_repo.h"
#include "domain/repo/customer_repo.h"
#include "domain/repo/master_data_repo.h"
#include "env.h"
#include "platform/platform_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

const char *const kUsageText =
    "usage: kestory-cli [--base-url URL] [--data-dir DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "options:\n"
    "  --base-url URL   the shop server's address (\"/app\" is appended)\n"
    "  --data-dir DIR   the kiosk's data folder (preferences file, own secure-store entries)\n"
    "\n"
    "commands:\n"
    "  login USERNAME PASSWORD   log the kiosk in\n"
    "  logout                    log the kiosk out\n"
    "  status                    authenticated or unauthenticated\n"
    "  saved-login               the username typed at the last login\n"
    "  profile                   the shop account (the stored one when the server is down)\n"
    "  master-data               the server's master data\n"
    "  checkin PHONE             check a customer in\n"
    "  add-customer JSON         create a customer from its JSON form\n"
    "  update-customer JSON      update a customer from its JSON form\n"
    "\n"
    "exit status: 0 success, 1 failure (its text on standard error), 2 bad usage\n";

struct Command
{
    QString name;
    QStringList arguments;
};

struct UsageError
{
    QString problem;
};

// With an empty problem only the usage text is printed; the result is always kUsage, so callers
// can return it straight from main.
int usage(const QString &problem)
{
    if (!problem.isEmpty())
        std::cerr << "kestory-cli: " << problem.toStdString() << "\n";
    std::cerr << kUsageText;
    return kUsage;
}

void printLine(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

void printJson(const Json &json)
{
    std::cout << json.dump() << std::endl;
}

// Any std::exception from parsing, from requireObject or from Customer::fromJson becomes a
// UsageError, so the exit status is 2 rather than 1. For example, the argument "[]" fails
// requireObject and prints the usage text.
Customer customerFrom(const QString &text)
{
    try {
        return Customer::fromJson(JsonValue::requireObject(JsonValue::parse(text.toUtf8()), "Customer"));
    } catch (const std::exception &error) {
        throw UsageError{QStringLiteral("not a customer's JSON form: ") + QString::fromUtf8(error.what())};
    }
}

// Loads the stored status as the kiosk does at start, so that the token reaches the server
// client before the command's request.
QCoro::Task<> restoreLogin(AuthRepo &auth)
{
    // The listener is subscribed before checkAuthenticate runs, so a status reported during that
    // call still sets heard. The loop then polls every millisecond until the listener has fired.
    bool heard = false;
    Subscription subscription = auth.listenStatus([&heard](const AuthStatus &) { heard = true; });
    co_await auth.checkAuthenticate();
    while (!heard)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

QCoro::Task<int> run(Command command)
{
    ServiceLocator &registry = getIt();
    const QString &name = command.name;
    const QStringList &args = command.arguments;

    // Login does not call restoreLogin, because it sets up a new status of its own.
    if (name == "login") {
        co_await registry.get<AuthRepo>()->login(args.at(0), args.at(1));
        // The kiosk stays logged in for its run even when the status cannot be stored; for a
        // tool whose next run starts afresh, such a login has failed.
        const std::optional<AuthStatus> stored = co_await registry.get<AuthLocalStore>()->getAuthStatus();
        if (!stored || !stored->isAuthenticated())
            throw GeneralException(QStringLiteral("The login could not be stored on this kiosk"));
        printJson(Json{{"logged_in", true}});
    } else if (name == "logout") {
        // The stored login is loaded first, so logOut runs with the kiosk's token in place.
        const auto auth = registry.get<AuthRepo>();
        co_await restoreLogin(*auth);
        co_await auth->logOut();
        printJson(Json{{"logged_in", false}});
    } else if (name == "status") {
        // This calls checkAuthenticate directly and prints its answer without waiting for the
        // status listener.
        const bool authenticated = co_await registry.get<AuthRepo>()->checkAuthenticate();
        printLine(authenticated ? QStringLiteral("authenticated") : QStringLiteral("unauthenticated"));
    } else if (name == "saved-login") {
        printLine((co_await registry.get<AuthRepo>()->getUser()).username);
    } else if (name == "profile") {
        co_await restoreLogin(*registry.get<AuthRepo>());
        printJson((co_await registry.get<AccountRepo>()->getProfile()).toJson());
    } else if (name == "master-data") {
        co_await restoreLogin(*registry.get<AuthRepo>());
        printJson((co_await registry.get<MasterDataRepo>()->fetch()).toJson());
    } else if (name == "checkin") {
        co_await restoreLogin(*registry.get<AuthRepo>());
        printJson((co_await registry.get<CheckinRepo>()->checkin(args.at(0))).toJson());
    } else if (name == "add-customer" || name == "update-customer") {
        // The JSON is parsed before the login is restored, so a malformed argument fails as usage
        // without any request being made.
        const Customer customer = customerFrom(args.at(0));
        co_await restoreLogin(*registry.get<AuthRepo>());
        const auto customers = registry.get<CustomerRepo>();
        Customer answer;
        if (name == "add-customer")
            answer = co_await customers->create(customer);
        else
            answer = co_await customers->update(customer);
        printJson(answer.toJson());
    }
    // Only known names with the right argument count reach run, because main checks them against
    // expectedArguments. This makes the args.at calls in range.
    co_return kSuccess;
}

// Runs the command, then lets everything it started finish.
QCoro::Task<int> runToTheEnd(Command command)
{
    int code = kSuccess;
    // The failure is kept as an exception_ptr because a catch handler cannot co_await. Reporting
    // waits until whenIdle has let the command's background work finish.
    std::exception_ptr failure;
    try {
        // configureDependencies sits inside the try, so if setup fails its toast text is reported
        // with exit 1.
        co_await configureDependencies();
        code = co_await run(std::move(command));
    } catch (const UsageError &error) {
        // A UsageError skips the failure text and prints the usage instead, but the code still
        // waits for idle below.
        code = usage(error.problem);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await BackgroundTasks::instance().whenIdle();
    if (failure) {
        std::cerr << failureText(failure).toStdString() << std::endl;
        code = kFailure;
    }
    co_return code;
}

int expectedArguments(const QString &command)
{
    // Each command maps to its exact argument count. Any name not listed gives -1, which main
    // reports as an unknown command.
    static const QHash<QString, int> counts = {
        {"login", 2},   {"logout", 0},  {"status", 0},       {"saved-login", 0},     {"profile", 0},
        {"master-data", 0}, {"checkin", 1}, {"add-customer", 1}, {"update-customer", 1},
    };
    return counts.value(command, -1);
}

// Diagnostics go to standard error only when asked for: there the failure's text stands alone.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Whether to print is read from the environment once, at the first message. Without
    // KESTORY_CLI_VERBOSE every Qt log message is dropped.
    static const bool verbose = qEnvironmentVariableIsSet("KESTORY_CLI_VERBOSE");
    if (verbose)
        std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    // The handler is installed before QCoreApplication is constructed, so messages from startup
    // are filtered too.
    qInstallMessageHandler(messageHandler);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestory-cli"));

    QStringList args = QCoreApplication::arguments().mid(1);
    QString baseUrl;
    QString dataDir;
    // Options are read only before the command name. "--help" among them prints the usage to
    // standard output and exits 0. An empty value, as in `--base-url "" status`, gives "--base-url
    // needs a value".
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        if (option == "--help") {
            std::cout << kUsageText;
            return kSuccess;
        }
        if (option != "--base-url" && option != "--data-dir")
            return usage("unknown option " + option);
        if (args.isEmpty() || args.first().isEmpty())
            return usage(option + " needs a value");
        (option == "--base-url" ? baseUrl : dataDir) = args.takeFirst();
    }
    if (args.isEmpty())
        return usage("no command");
    // Everything after the command name becomes its arguments, including words that start with
    // "--".
    Command command{args.takeFirst(), args};
    const int expected = expectedArguments(command.name);
    if (expected < 0)
        return usage("unknown command " + command.name);
    // For example, `checkin` with no phone prints "checkin takes 1 argument(s)" and exits 2.
    if (command.arguments.size() != expected)
        return usage(QStringLiteral("%1 takes %2 argument(s)").arg(command.name).arg(expected));

    // The same settings the kiosk reads, set before anything reads them.
    if (!baseUrl.isEmpty())
        qputenv("KESTORY_BASE_URL", baseUrl.toUtf8());
    // The data folder is made absolute here, so a relative path is resolved against the current
    // directory at startup.
    if (!dataDir.isEmpty())
        qputenv("KESTORY_DATA_DIR", QDir(dataDir).absolutePath().toUtf8());

    // The configuration and native plugins are set up before the event loop starts. QCoro::waitFor
    // then drives the loop until runToTheEnd finishes and returns its exit code.
    Configurations::setConfig(production());
    registerNativePlugins(nullptr);
    return QCoro::waitFor(runToTheEnd(std::move(command)));
}
