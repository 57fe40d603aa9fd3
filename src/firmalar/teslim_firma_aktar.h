// What an own profile hands over to the open business (stock quantities,
// employees, one vehicle at a time) and the shared pools a linked firm has
// founded, each a section of the firm panel.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class MiktarListesi;
class QPushButton;
class QVBoxLayout;

// "Stoktan malzeme": typed quantities of the profile's stock items.
class StokAktar : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  StokAktar(QString isletmeKodu, QString profilKodu, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  QCoro::Task<> aktar();
  // The stock items of an answer (what the load does with it).
  void stoklariAyarla(const Json &stoklar);
  MiktarListesi *liste() const { return liste_; }
  // The lines "Aktar" sends now.
  Json kalemler() const;

 private:
  void guncelle();
  QString profil_;
  MiktarListesi *liste_ = nullptr;
  QPushButton *aktar_ = nullptr;
  bool mesgul_ = false;
};

// A section over one list that a call reads for a profile or firm code
// (sent as "h"); it draws itself again when the list or its messages change.
class AktarListesi : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  QCoro::Task<> yukle();

 protected:
  AktarListesi(QString isletmeKodu, QString kod, teslim_firma::Yordam okuma, QWidget *ust);
  // Draws the empty section and starts the read; a section calls it last in
  // its constructor, where ciz is already its own.
  void baslat();
  // Sends a change with its success message, then reads the list again.
  QCoro::Task<> yazipOku(teslim_firma::Yordam yordam, Json argumanlar, QString basari);
  void mesajlarDegisti() override { ciz(); }
  virtual void ciz() = 0;

  const QString kod_;
  Json liste_ = Json::array();
  QVBoxLayout *govde_ = nullptr;

 private:
  // The list read again once the change `yazim` has succeeded.
  QCoro::Task<> sonraOku(QCoro::Task<std::optional<teslim_firma::CagriSonucu>> yazim);
  const teslim_firma::Yordam okuma_;
};

// "Çalışan": employees of the profile, ticked in order.
class CalisanGorevlendir : public AktarListesi {
  Q_OBJECT
 public:
  CalisanGorevlendir(QString isletmeKodu, QString profilKodu, QWidget *ust = nullptr);
  QCoro::Task<> gorevlendir();
  void sec(const Json &id, bool secili);
  const Json &secilenler() const { return secili_; }
  const Json &calisanlar() const { return liste_; }

 private:
  void ciz() override;
  Json secili_ = Json::array();
};

// "Araç": the profile's vehicles; a rented one cannot be taken.
class AracAl : public AktarListesi {
  Q_OBJECT
 public:
  AracAl(QString isletmeKodu, QString profilKodu, QWidget *ust = nullptr);
  QCoro::Task<> al(Json arac);
  const Json &araclar() const { return liste_; }

 private:
  void ciz() override;
};

// "Ortak havuz": the pools the linked firm founded and the open business's
// standing in each ("h" of the two writes is the pool's code).
class Havuzlari : public AktarListesi {
  Q_OBJECT
 public:
  Havuzlari(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  QCoro::Task<> katil(Json havuz);
  QCoro::Task<> davetiKabul(Json havuz);
  const Json &havuzlar() const { return liste_; }

 private:
  void ciz() override;
};
