// The object a page in the program's browser engine reaches over the web
// channel: the page calls `gonder`, the program emits `mesaj`.
#pragma once
#include <QObject>
#include <QString>

class SayfaKoprusu : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 public Q_SLOTS:
  void gonder(const QString &metin) { Q_EMIT geldi(metin); }
 Q_SIGNALS:
  void mesaj(const QString &metin);  // program → page
  void geldi(const QString &metin);  // page → program
};
