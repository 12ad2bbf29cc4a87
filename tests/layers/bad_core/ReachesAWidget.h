#pragma once

// A core file that reaches a widget and a socket: the layer check must refuse it.
#include <QWidget>
#include "platform/TcpClientSocket.h"
