// The business's pending AI suggestions ("yz_oneriler", the last 30 days):
// one amber card per suggestion with its details, the AI's reason and the
// approve and reject buttons. Approving carries the change out through the
// ordinary calls of the feature, then records the decision; rejecting only
// records it (a complaint is closed through its own procedure).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "ortak/ekip/ilan_taslagi.h"

class QPushButton;
class QVBoxLayout;

namespace yz_oneri {
// One change of a web-shop change list, in words.
QString degisiklikMetni(const asistan_arka::SiteDegisikligi &degisiklik);
// The card's title and its reject label for a kind.
QString baslik(const QString &tur);
QString retAdi(const QString &tur);
// Approval waits for the risk box: a channel choice that keeps platforms
// without tying itself to them.
bool riskGerekli(const asistan_arka::Oneri &oneri);
// A courier key and a day of the AI's data, accepted only as the tree knows
// them (digits only; one of the seven day names).
bool telGecerli(const QString &tel);
bool gunGecerli(const QString &gun);
}  // namespace yz_oneri

class YzOnerileri : public QWidget {
  Q_OBJECT
 public:
  using IlanVer = std::function<void(const IlanTaslagi &)>;
  YzOnerileri(QString kod, IlanVer ilanVer, QWidget *ust = nullptr);
  ~YzOnerileri() override;

  QCoro::Task<> yukle();
  // Runs an action with the busy key set, keeps its message and reloads.
  QCoro::Task<> calistir(QString anahtar, std::function<QCoro::Task<std::optional<QString>>()> is);
  QCoro::Task<> karar(asistan_arka::Oneri oneri, QString karar);
  QCoro::Task<std::optional<QString>> reddet(asistan_arka::Oneri oneri);
  QCoro::Task<std::optional<QString>> onayla(asistan_arka::Oneri oneri);
  QString onayAdi(const QString &tur, qint64 id) const;

  const QList<asistan_arka::Oneri> &oneriler() const { return oneriler_; }
  const QString &sonuc() const { return sonuc_; }
  const QString &mesgulAnahtar() const { return mesgul_; }
  std::optional<asistan_arka::KendiSite> site() const { return site_; }
  QString simdikiProgram(qint64 id) const { return programlar_.value(id); }
  bool yuklendi() const { return yuklendi_; }
  // The card of a suggestion id while it is shown.
  QWidget *kart(qint64 id) const;
  QPlainTextEdit *mesajDuzenleyici(qint64 id) const { return duzenleyiciler_.value(id); }
  void riskAyarla(qint64 id, bool isaretli);

 Q_SIGNALS:
  void yuklemeBitti();

 private:
  QList<QWidget *> ayrinti(const asistan_arka::Oneri &oneri, QWidget *ust);
  // The details of the kinds that read the box's own state.
  QList<QWidget *> mesajAyrintisi(qint64 id, const asistan_arka::MesajOnerisi &veri, QWidget *ust);
  QList<QWidget *> siteAyrintisi(const asistan_arka::SiteOnerisi &veri, QWidget *ust);
  QList<QWidget *> kanalAyrintisi(const asistan_arka::Oneri &oneri, const asistan_arka::KanalOnerisi &veri,
                                  QWidget *ust);
  // onayla's kinds that carry a change out; each returns the line shown.
  QCoro::Task<QString> yapildi(asistan_arka::Oneri o, QString mesaj);
  QCoro::Task<QString> araciProgramiOnayla(asistan_arka::Oneri o, asistan_arka::ProgramOnerisi d);
  QCoro::Task<QString> kuryeProgramiOnayla(asistan_arka::Oneri o, asistan_arka::ProgramOnerisi d);
  QCoro::Task<QString> mesajOnayla(asistan_arka::Oneri o, asistan_arka::MesajOnerisi veri);
  QCoro::Task<QString> iceAktarimOnayla(asistan_arka::Oneri o, asistan_arka::IceAktarimOnerisi veri);
  QCoro::Task<QString> sikayetOnayla(asistan_arka::SikayetOnerisi veri);
  QCoro::Task<QString> siteDegisiklikleriniUygula(asistan_arka::Oneri o);
  QCoro::Task<> sunucudaUygula(asistan_arka::Oneri o, QString hata);
  QCoro::Task<QString> kanalSecimiOnayla(asistan_arka::Oneri o, asistan_arka::KanalOnerisi veri);
  QCoro::Task<> siteOku();
  void ciz();
  QString kod_;
  IlanVer ilanVer_;
  QList<asistan_arka::Oneri> oneriler_;
  QMap<qint64, QString> programlar_;
  QMap<qint64, QPointer<QPlainTextEdit>> duzenleyiciler_;
  QString mesgul_, sonuc_;
  std::optional<asistan_arka::KendiSite> site_;
  QSet<qint64> riskler_;
  bool yuklendi_ = false;
  QVBoxLayout *duzen_;
  QWidget *govde_ = nullptr;
};
