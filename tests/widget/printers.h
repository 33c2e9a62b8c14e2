// Readable Qt values in the widget tests' failure messages.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& S, std::ostream* Out) {
  *Out << '"' << S.toStdString() << '"';
}
