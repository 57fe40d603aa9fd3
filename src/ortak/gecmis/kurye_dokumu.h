// One courier's work statement over a range of local days (at most 62): a
// summary line of what the backend computed and the work periods, thirty
// to a page. The courier's name leads to his page.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QVBoxLayout;

namespace kurye_dokumu {
// The summary line of a statement for a capacity and an arrangement.
QString ozetMetni(const Json &dokum, const QString &tur, const std::optional<Json> &duzen);
// One work period's line.
QString oturumMetni(const Json &oturum, const QString &tur, const std::optional<Json> &duzen);
// The refusal of a range, or nothing when it may be asked for.
std::optional<QString> aralikHatasi(const QDate &bas, const QDate &son);
// A quick choice's range (start day, end day) for today.
std::pair<QDate, QDate> hazirAralik(const QString &etiket, const QDate &bugun);
}  // namespace kurye_dokumu

class KuryeDokumu : public QWidget {
  Q_OBJECT
 public:
  KuryeDokumu(QString kod, QString tel, QString tur, QString ad, QWidget *ust = nullptr);

  // ---- state, for tests ----
  QDate basGunu() const { return bas_; }
  QDate sonGunu() const { return son_; }
  const std::optional<Json> &dokum() const { return dokum_; }
  const std::optional<Json> &duzen() const { return duzen_; }
  bool duzenOkundu() const { return duzenOkundu_; }
  const QString &hata() const { return hata_; }
  int sayfa() const { return sayfa_; }
  void aralikAyarla(const QDate &bas, const QDate &son);
  void _hazir(const QString &etiket);
  void _kuryeSayfasi();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> duzenOku();
  QCoro::Task<> _tarihSec(bool baslangic);
  void ciz();
  QString kod_, tel_, tur_, ad_;
  QDate bas_, son_;
  std::optional<Json> dokum_;
  std::optional<Json> duzen_;
  bool duzenOkundu_ = false;
  QString hata_;
  bool okunamadi_ = false;  // hata_ is the read's failure, not the range's
  int sayfa_ = 0;
  quint64 yukleme_ = 0;
  QVBoxLayout *duzen_l_ = nullptr;
  QPointer<QWidget> govde_;
};
