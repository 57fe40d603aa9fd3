// Requests to the platform's team: the AI's drafts to read, correct and send
// or drop, a request the owner writes, and the requests sent with their state
// and the team's note. One press makes one request: a button waits, disabled,
// for the answer of its own call.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace yz_istekler {
// The label of a request's state; an unknown one as it is.
QString durumEtiketi(const QString &durum);
QString durumEtiketi(const Json &durum);
}  // namespace yz_istekler

class YzEkibeIstekler : public QWidget {
  Q_OBJECT
 public:
  YzEkibeIstekler(QString kod, bool acik, QWidget *ust = nullptr);
  void acikAyarla(bool acik);
  // Reads the requests again (a new message may have added a draft); the
  // list on screen stays until the answer, and a failed read changes nothing.
  void yenile();
  QCoro::Task<> gonder();
  QCoro::Task<> taslakGonder(qint64 id);
  QCoro::Task<> taslakSil(qint64 id);

  const QList<asistan_arka::Istek> &istekler() const { return istekler_; }
  const QString &hata() const { return hata_; }
  bool okundu() const { return okundu_; }
  QLineEdit *yeniAlan() const { return yeni_; }
  QPushButton *gonderDugmesi() const { return gonder_; }
  QPlainTextEdit *taslakAlani(qint64 id) const { return taslaklar_.value(id); }
  QPushButton *taslakGonderDugmesi(qint64 id) const;
  QPushButton *taslakSilDugmesi(qint64 id) const;

 Q_SIGNALS:
  void degisti();

 private:
  // Runs a request procedure; true when its list came back.
  QCoro::Task<bool> yap(QString is, QCoro::Task<Json> cagri, bool ilkOkuma);
  QCoro::Task<> ilkOku();
  void ciz();
  QString kod_;
  bool acik_ = false, okundu_ = false;
  QList<asistan_arka::Istek> istekler_;
  QString hata_;
  int cagriSirasi_ = 0, gosterilenSira_ = 0;  // calls in order; the one whose list is shown
  QSet<QString> suren_;                       // the buttons whose call runs: "gonder", "g<id>", "s<id>"
  QMap<qint64, QPointer<QPlainTextEdit>> taslaklar_;
  QLineEdit *yeni_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QWidget *kutu_ = nullptr, *yeniSatir_ = nullptr;
  QVBoxLayout *taslakDuzeni_ = nullptr, *gidenDuzeni_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  std::optional<std::pair<QList<asistan_arka::Istek>, bool>> cizilen_;  // what the cards were made from
};
