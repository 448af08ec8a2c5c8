// The latest-value stream: replay to late listeners, order, cancellation.
#include "core/latest_value_stream.h"

#include <QTest>

class TstLatestValueStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newListenerHearsNothingBeforeTheFirstValue()
    {
        LatestValueStream<int> stream;
        QList<int> heard;
        auto subscription = stream.listen([&](int v) { heard << v; });
        // Waiting first gives any replay a chance to run; none arrives because nothing has been
        // published yet.
        QTest::qWait(1);
        QVERIFY(heard.isEmpty());
        stream.publish(1);
        stream.publish(2);
        QVERIFY(heard.isEmpty()); // delivered on the event loop, not inside publish()
        // QTRY_COMPARE keeps the event loop running until both values have arrived in order, or
        // fails on timeout.
        QTRY_COMPARE(heard, (QList<int>{1, 2}));
    }

    void lateListenerHearsTheLatestValueFirst()
    {
        LatestValueStream<int> stream;
        stream.publish(1);
        stream.publish(2);
        QList<int> heard;
        // Value 1 was replaced by 2 before listening, so only 2 is replayed, and then 3 follows.
        auto subscription = stream.listen([&](int v) { heard << v; });
        stream.publish(3);
        QTRY_COMPARE(heard, (QList<int>{2, 3}));
    }

    void cancelledListenerHearsNothingMore()
    {
        LatestValueStream<int> stream;
        QList<int> heard;
        Subscription subscription = stream.listen([&](int v) { heard << v; });
        stream.publish(1);
        subscription.cancel(); // before the queued delivery runs
        stream.publish(2);
        // The wait lets the queued delivery of 1 run, and it must find the listener cancelled.
        QTest::qWait(5);
        QVERIFY(heard.isEmpty());
    }

    void listenerMayPublish()
    {
        LatestValueStream<int> stream;
        QList<int> heard;
        auto subscription = stream.listen([&](int v) {
            heard << v;
            // A listener may publish from inside its own call. Each publish queues another
            // delivery, and the chain stops at 3.
            if (v < 3)
                stream.publish(v + 1);
        });
        stream.publish(1);
        QTRY_COMPARE(heard, (QList<int>{1, 2, 3}));
    }

    void streamGoneBeforeDelivery()
    {
        QList<int> heard;
        Subscription subscription;
        {
            LatestValueStream<int> stream;
            subscription = stream.listen([&](int v) { heard << v; });
            stream.publish(1);
        }
        QTest::qWait(5);
        QVERIFY(heard.isEmpty());
        subscription.cancel(); // harmless after the stream is gone
    }
};

QTEST_GUILESS_MAIN(TstLatestValueStream)
#include "tst_latest_value_stream.moc"
