#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

// Operations that the services start without waiting for them (storing the login, the
// account, the steps of a log-out). Their failures are logged by label, never reported; a
// headless client waits for them with whenIdle() before it exits, so the next run sees
// their effect.
class BackgroundTasks : public QObject
{
    Q_OBJECT

public:
    static BackgroundTasks &instance();

    // Runs the task on its own; the caller goes on at once.
    static void start(QCoro::Task<> task, const char *label);

    int pending() const { return m_pending; }
    // Completes once no started task is running any more.
    QCoro::Task<> whenIdle();

Q_SIGNALS:
    void idle();

private:
    static QCoro::Task<> run(QCoro::Task<> task, const char *label);

    int m_pending = 0;
};
