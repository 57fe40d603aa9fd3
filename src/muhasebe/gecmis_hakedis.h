// The couriers' earnings of a range, one row per courier and role, as the
// backend computes them: a totals line, thirty rows a page, a link to each
// courier's page and the chosen courier's work statement below. The
// accounting page's staff tab places it for its period (key "hg" and both
// days).
//
// `KuryeDokumu` (`kurye_dokumu`): the statement on a courier's page and under
// an unfolded courier; ranges checked in calendar days before any call (62
// pass, 63 are refused, also across the autumn change, where the milliseconds
// of 62 days exceed 62 × 24 h; a refused range's message stands above the
// statement kept, a failed read is its `OkumaDurumu`'s, with "Yeniden dene");
// the name sets `kuryeler::seciliKurye` and increments
// `gecmis::gecmistenKuryeye` (`ortak/ogeler/kurye_gezintisi`), on which the
// main panel opens the couriers page.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "platform/json.h"
#include "veri/paket_gecmisi.h"

class QVBoxLayout;

namespace hakedis_gecmisi {
// The totals line of the rows.
QString toplamMetni(const QList<Json> &satirlar);
// The role badge's text ("Ana", "Aracı", "Aracı · <agency>").
QString sifatMetni(const Json &satir, const QHash<QString, QString> &kurumlar);
// The "Hakediş" cell ("düzen yok", "aracıda" or the amount).
QString hakedisMetni(const Json &satir);
}  // namespace hakedis_gecmisi

class HakedisGecmisi : public QWidget {
  Q_OBJECT
 public:
  HakedisGecmisi(QString kod, QString ilkGun, QString sonGun, QWidget *ust = nullptr);

  // A new range from the parent: rows cleared, first page, read again.
  void aralikAyarla(const QString &ilkGun, const QString &sonGun);
  void sayfaSec(int sayfa);
  void satirSec(const QString &tel, const QString &sifat);
  void _kuryeyeGit(const QString &tel, const QString &sifat);

  // ---- state, for tests ----
  const std::optional<QList<Json>> &satirlar() const { return satirlar_; }
  const QString &hata() const { return hata_; }
  int sayfa() const { return sayfa_; }
  const std::optional<KuryeKimligi> &secili() const { return secili_; }
  const QHash<QString, QString> &kurumlar() const { return kurumlar_; }
  KuryeDokumu *dokum() const { return dokum_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> _yukle();
  void ciz();
  QWidget *tabloKarti(const QList<Json> &satirlar, QWidget *g);
  QWidget *kuryeSatiri(const Json &s, QWidget *kart);
  QWidget *kuryeHucresi(const paket_gecmisi::KuryeHakedisi &s, const QString &tel, const QString &sifat,
                        bool ayrildi);
  void dokumuYerlestir(const QList<Json> &satirlar, QWidget *g, QVBoxLayout *d);
  QString kod_, bas_, bit_;
  std::optional<QList<Json>> satirlar_;
  QString hata_;
  int sayfa_ = 0;
  std::optional<KuryeKimligi> secili_;
  QHash<QString, QString> kurumlar_;
  quint64 yukleme_ = 0;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QPointer<KuryeDokumu> dokum_;
  QString dokumAnahtari_;
};
