#pragma once

// The core fakes plus fakes of the platform's socket and message box.

#include "platform/ClientSocket.h"
#include "platform/MessageBox.h"
#include "platform/QImageSurface.h"
#include "support/core/CoreFakes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kv::test {

class RecordingMessageBox : public MessageBox {
public:
    std::vector<QString> shown;
    void show(const QString& text) override { shown.push_back(text); }
};

// A socket whose state the test sets and which records what is sent.
class FakeSocket : public ClientSocket {
public:
    int currentState = SockClosed;
    QString host;
    int port = 0;
    int connectCalls = 0;
    int closeCalls = 0;
    QByteArray sentBytes;
    QByteArray incoming;

    int state() const override { return currentState; }
    void setRemoteHost(const QString& h) override { host = h; }
    void setRemotePort(int p) override { port = p; }
    void connectToHost() override {
        ++connectCalls;
        currentState = SockConnecting;
    }
    void close() override {
        ++closeCalls;
        currentState = SockClosed;
    }
    void send(const QByteArray& bytes) override { sentBytes += bytes; }
    QByteArray read() override {
        QByteArray out;
        out.swap(incoming);
        return out;
    }
};

} // namespace kv::test
