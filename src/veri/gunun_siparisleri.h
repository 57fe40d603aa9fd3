// The day's orders of a business ("siparislerim") and its tables
// ("masalarim"): the one reader of each, and the one store of the orders that
// the board, the register and the WhatsApp page share.
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "zemvar/canli.h"

namespace gunun_siparisleri {

// The answer of "siparislerim" for `kod` as received; each screen reads it
// with its own rules (the board refuses a whole answer with a row that is no
// map, the register counts what it can). Failures reach the caller.
QCoro::Task<Json> oku(QString kod);

// The answer of "masalarim" for `kod` as received (a map with "masalar").
QCoro::Task<Json> masalar(QString kod);

}  // namespace gunun_siparisleri

// The day's orders of one business, shared by every screen that shows them:
// read on `yenile` and after each change of the "siparis" channel, an answer
// to an older read dropped once a newer one is applied. Kept while a screen
// holds it.
class GununSiparisleri : public QObject {
  Q_OBJECT
 public:
  // The store of `kod`: the one already held by a screen, else a new one.
  static std::shared_ptr<GununSiparisleri> al(const QString &kod);
  ~GununSiparisleri() override;

  const QString &kod() const { return kod_; }
  // The newest answer applied, as received; nothing before the first one.
  // Each screen reads it with its own rule (an answer that is no list keeps
  // the WhatsApp page's and the register's last state; the board takes null
  // as no orders).
  const std::optional<Json> &cevap() const { return cevap_; }
  // The user's text of the newest read's failure; empty after an answer.
  const QString &hata() const { return hata_; }
  // Reads now; the read's number (they grow) comes back with `okundu`.
  quint64 yenile();
  // Reads started and ended (tests).
  quint64 okumaSayisi() const { return sira_; }
  quint64 bitenOkuma() const { return biten_; }

 Q_SIGNALS:
  // A newer answer was applied, or the newest read failed (`hata`).
  void degisti();
  // Every read's end, after `degisti`: `uygulandi` when its answer is the one
  // now held (false: failed, or older than one applied).
  void okundu(quint64 sira, bool uygulandi);

 private:
  explicit GununSiparisleri(QString kod);
  static QCoro::Task<> okuGorevi(std::weak_ptr<GununSiparisleri> ben, quint64 sira);

  QString kod_;
  std::optional<Json> cevap_;
  QString hata_;
  quint64 sira_ = 0;
  quint64 uygulanan_ = 0;
  quint64 biten_ = 0;
  CanliAbonelik canli_;
  std::weak_ptr<GununSiparisleri> kendisi_;
};
