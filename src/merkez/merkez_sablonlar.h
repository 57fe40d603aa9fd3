// What the headquarters sends to its businesses from its settings: the menu
// template tab (MenuSablonu: the products of the headquarters' own code,
// sent with "merkez_menusu_gonder"), the managers' button template
// (MudurDugmeSablonu: the eight register buttons in full, read-only or
// hidden) and the shared settings (MerkezOrtakAyarlar: chosen groups of a
// source business copied to chosen businesses).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "merkez/merkez_isleri.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class MenuSablonu : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MenuSablonu(QWidget *ust = nullptr);
  QCoro::Task<> _gonder();
  void hedefAyarla(merkez_isleri::Hedefler h);

  const merkez_isleri::Hedefler &hedefler() const { return hedefler_; }
  const std::optional<QList<merkez_arka::MenuGonderimi>> &sonuc() const { return sonuc_; }
  const QString &hata() const { return hata_; }
  bool gonderiliyor() const { return gonderiliyor_; }

 private:
  void ciz();
  merkez_isleri::Hedefler hedefler_;
  std::optional<QList<merkez_arka::MenuGonderimi>> sonuc_;
  bool gonderiliyor_ = false;
  QString hata_;
  QString imza_;
  QWidget *kart_ = nullptr;
  QWidget *govde_ = nullptr;
};

class MudurDugmeSablonu : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MudurDugmeSablonu(QWidget *ust = nullptr);
  void sec(const QString &anahtar, const QString &durum);
  QCoro::Task<> _kaydet(bool hepsine);

  const Json &calisma() const { return o_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &hata() const { return hata_; }

 private:
  void ciz();
  Json o_ = Json::object();
  QString mesaj_, hata_;
  QWidget *govde_ = nullptr;
};

class MerkezOrtakAyarlar : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezOrtakAyarlar(QWidget *ust = nullptr);
  QCoro::Task<> _uygula();
  void kaynakSec(const QString &kod);
  void grupDegistir(const QString &grup);
  void hedefAyarla(merkez_isleri::Hedefler h);
  bool uygulanabilir() const;
  // The source sent: the remembered one while it is an own business, else
  // the one the chooser shows.
  QString gonderilenKaynak() const;

  const QStringList &gruplar() const { return gruplar_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }

 private:
  QList<merkez_arka::Isletme> kendiIsletmeleri() const;
  void ciz();
  std::optional<QString> kaynak_;
  QStringList gruplar_{"yz", "sadakat", "calisan", "bolum", "kurye"};
  merkez_isleri::Hedefler hedefler_;
  QString mesaj_, hata_;
  bool mesgul_ = false;
  QWidget *govde_ = nullptr;
};
