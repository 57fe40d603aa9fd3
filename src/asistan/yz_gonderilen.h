// What left the business for the AI: the view under an answer of the chat
// (the question as it went out and every data read the AI made) and the
// sending records the backend keeps for a year ("yz_kayitlari").
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class YzAcilir;
class QVBoxLayout;

// What went to the AI for one answer.
using YzGonderilen = asistan_arka::Gonderilen;

namespace yz_gonderilen {
// The title line of the view.
QString baslik(int gizlenen);
}  // namespace yz_gonderilen

class YzGonderilenVeri : public QWidget {
  Q_OBJECT
 public:
  explicit YzGonderilenVeri(YzGonderilen veri, QWidget *ust = nullptr);
  YzAcilir *acilir() const { return acilir_; }

 private:
  YzGonderilen veri_;
  YzAcilir *acilir_;
};

class YzGonderimKayitlari : public QWidget {
  Q_OBJECT
 public:
  YzGonderimKayitlari(QString kod, int mesajSayisi, QWidget *ust = nullptr);
  // The conversation's message count changed: an open list reads again.
  void mesajSayisiAyarla(int n);
  YzAcilir *acilir() const { return acilir_; }
  const std::optional<QList<asistan_arka::GonderimKaydi>> &kayitlar() const { return kayitlar_; }
  int okumaSayisi() const { return okuma_; }

 private:
  QCoro::Task<> yukle();
  QWidget *govde(QWidget *ust);
  QString kod_;
  int mesajSayisi_;
  bool acik_ = false;
  int okuma_ = 0;
  int istek_ = 0;
  std::optional<QList<asistan_arka::GonderimKaydi>> kayitlar_;
  // The failure of the reads before any records.
  std::exception_ptr hata_;
  YzAcilir *acilir_;
};
