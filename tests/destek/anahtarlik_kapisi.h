// The set-up of the tests that make the system credential store answer as a
// row says (AnahtarlikGizliDepo::aksaklikAyarla): the answer type for the rows
// and a door that holds the store's answers until the test opens it.
//
//   AnahtarlikKapisi kapi;
//   AnahtarlikGizliDepo::aksaklikAyarla([&kapi](QString, QString) -> QCoro::Task<Aksaklik> {
//     if (!kapi.acik) co_await qCoro(&kapi, &AnahtarlikKapisi::acildi);
//     co_return Aksaklik::Yok;
//   }, 30000ms);
//   ...
//   kapi.ac();
#pragma once
#include <qcoro/qcorosignal.h>

#include <QMetaType>
#include <QObject>

#include "platform/gizli_depo.h"

using Aksaklik = AnahtarlikGizliDepo::Aksaklik;
Q_DECLARE_METATYPE(AnahtarlikGizliDepo::Aksaklik)

class AnahtarlikKapisi : public QObject {
  Q_OBJECT
 public:
  bool acik = false;
  void ac() {
    acik = true;
    Q_EMIT acildi();
  }
 Q_SIGNALS:
  void acildi();
};
