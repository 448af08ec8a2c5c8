#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text of one input field, owned by a state machine: the field shows it and writes back
// what is typed, so the machine can read the field and fill it.
//
//     TextField { text: bloc.usernameController.text; onTextEdited: bloc.usernameController.text = text }
class TextEditingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a state machine")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit TextEditingController(QObject *parent = nullptr) : QObject(parent) { }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged();
    }

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};
