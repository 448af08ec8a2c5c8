// shop-server: the shop server that kiosks check customers in against, for development,
// demos and end-to-end tests. See ../README.md.
#include "credentials.h"
#include "http_api.h"
#include "seed.h"
#include "store.h"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <string>
#include <thread>

namespace {

// Defaults used when an option is not given; an empty seed, media or publicUrl means not set.
struct Options {
    std::string bind = "127.0.0.1";
    int port = 8080;
    std::string db = "shop-server.db";
    std::string seed;
    std::string media;
    std::string publicUrl;
};

void usage(std::ostream &out)
{
    out << "usage: shop-server [--bind ADDR] [--port N] [--db FILE] [--seed FILE] [--media DIR] [--public-url URL]\n"
           "  --bind ADDR       address to listen on (default 127.0.0.1)\n"
           "  --port N          port to listen on, 0 picks a free one (default 8080)\n"
           "  --db FILE         SQLite database, created when missing (default shop-server.db)\n"
           "  --seed FILE       JSON file with the shops to create when the database is new\n"
           "  --media DIR       folder of uploaded files served under /static/upload/\n"
           "                    (default: the folder \"media\" beside the seed file, else beside the database)\n"
           "  --public-url URL  how kiosks reach this server, e.g. http://salon-pc:8080\n"
           "                    (default: the Host the kiosk used)\n"
           "Prints \"listening on http://ADDR:PORT\" when ready; stops on SIGINT or SIGTERM.\n";
}

// Every option except --help takes the next argument as its value; the first bad or unknown option
// makes this return false.
bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            // --help prints to stdout and exits with status 0 without reading further options.
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "shop-server: " << arg << " needs a value\n";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--bind") {
            options.bind = value;
        } else if (arg == "--port") {
            try {
                size_t used = 0;
                options.port = std::stoi(value, &used);
                // stoi accepts a leading number, so "80x" stops after 2 of its 3 characters and is
                // refused; 0 is allowed and means any free port.
                if (used != value.size() || options.port < 0 || options.port > 65535)
                    throw std::out_of_range(value);
            } catch (const std::exception &) {
                std::cerr << "shop-server: --port must be a number from 0 to 65535\n";
                return false;
            }
        } else if (arg == "--db") {
            options.db = value;
        } else if (arg == "--seed") {
            options.seed = value;
        } else if (arg == "--media") {
            options.media = value;
        } else if (arg == "--public-url") {
            options.publicUrl = value;
            while (!options.publicUrl.empty() && options.publicUrl.back() == '/')
                options.publicUrl.pop_back();
            if (options.publicUrl.rfind("http://", 0) != 0 && options.publicUrl.rfind("https://", 0) != 0) {
                std::cerr << "shop-server: --public-url must start with http:// or https://\n";
                return false;
            }
        } else {
            std::cerr << "shop-server: unknown option " << arg << "\n";
            return false;
        }
    }
    return true;
}

std::string hostPort(const std::string &address, int port)
{
    const bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        usage(std::cerr);
        // Exit status 2 is for a bad command line; runtime failures below return 1.
        return 2;
    }

    // SIGINT and SIGTERM are taken by one thread with sigwait(): block them before any other
    // thread starts, so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up makes socket writes fail with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds password hashes and customers' details: for this user's eyes only.
    umask(077);

    // A stop may come at any moment: while seeding, before the server listens, or while it
    // serves. The flag covers the first two; a listening server is stopped once it runs.
    static std::mutex liveMutex;
    // Static so that the detached thread can still reach them; all three are read and written only
    // under liveMutex.
    static bool stopRequested = false;
    static httplib::Server *liveServer = nullptr;
    std::thread([stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::cerr << "shop-server: stopping" << std::endl;
        for (;;) {
            {
                std::lock_guard lock(liveMutex);
                stopRequested = true;
                // is_running() turns true only once listening has begun, so until then the thread
                // keeps the flag set and polls every 10 ms.
                if (liveServer && liveServer->is_running()) {
                    liveServer->stop();
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }).detach();

    try {
        shop::initCrypto();
        const std::filesystem::path dbPath = std::filesystem::absolute(options.db);
        if (dbPath.has_parent_path())
            std::filesystem::create_directories(dbPath.parent_path());
        shop::Store store(dbPath.string());

        // Seeding happens only for a database without shops, so restarting with --seed never
        // creates the shops twice.
        if (!store.hasShops()) {
            if (options.seed.empty()) {
                std::cerr << "shop-server: the database has no shop yet; start with --seed FILE to create one\n";
            } else {
                const shop::Seed seed = shop::loadSeed(options.seed);
                store.applySeed(seed);
                std::cerr << "shop-server: created " << seed.shops.size() << " shop(s) from " << options.seed << "\n";
            }
        } else if (!options.seed.empty()) {
            std::cerr << "shop-server: the database already holds its shops; the seed is not applied again\n";
        }

        shop::decoyPasswordHash(); // made now, so that the first unknown username is not slower

        shop::ApiConfig config;
        // --media wins; otherwise the folder "media" beside the seed file, otherwise the one
        // beside the database.
        if (!options.media.empty())
            config.mediaDir = options.media;
        else if (!options.seed.empty())
            config.mediaDir = std::filesystem::absolute(options.seed).parent_path() / "media";
        else
            config.mediaDir = dbPath.parent_path() / "media";
        config.publicUrl = options.publicUrl;

        httplib::Server server;
        // Requests run on a pool of 32 threads; the timeouts are in seconds.
        server.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server.set_read_timeout(30);
        server.set_write_timeout(30);
        server.set_keep_alive_timeout(5);

        int port = options.port;
        if (port == 0) {
            // bind_to_any_port returns the chosen port or a negative number, and 0 then marks a
            // failure on either path.
            port = server.bind_to_any_port(options.bind);
            if (port < 0)
                port = 0;
        } else if (!server.bind_to_port(options.bind, port)) {
            port = 0;
        }
        if (port == 0) {
            // The message shows the port as asked for, since the bind gave none.
            std::cerr << "shop-server: cannot listen on " << hostPort(options.bind, options.port) << "\n";
            return 1;
        }
        // The real port, which matters when 0 was asked for, goes into the fallback base address
        // and into the printed line.
        config.boundAddress = hostPort(options.bind, port);
        shop::installApi(server, store, config);

        // Printed only after the bind has succeeded, and flushed so that a process reading stdout
        // sees it at once.
        std::cout << "listening on http://" << config.boundAddress << std::endl;
        bool listen = false;
        {
            std::lock_guard lock(liveMutex);
            // Testing the flag and publishing the server under one lock means a stop either comes
            // first and listening is skipped, or it finds the server and stops it.
            listen = !stopRequested;
            liveServer = listen ? &server : nullptr;
        }
        if (listen)
            server.listen_after_bind();
        {
            std::lock_guard lock(liveMutex);
            // Cleared before server goes out of scope, so the stop thread never touches a
            // destroyed server.
            liveServer = nullptr;
        }
        std::cerr << "shop-server: stopped\n";
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "shop-server: " << e.what() << "\n";
        return 1;
    }
}
