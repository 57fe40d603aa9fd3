// The tabs and the strip of the accounting page that other work builds: each
// takes what the page hands it and, until it is built, shows its title and a
// short note. The staff tab keeps a slot named "Kuryeler" for the couriers'
// earnings history.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "platform/json.h"

namespace muhasebe {

// A backend call that the page's action routine makes: given its arguments
// (the business code as "f" first), the answer.
using Cagri = std::function<QCoro::Task<Json>(Json)>;
// The page's action routine: a call and its arguments ("f" added first); true
// when it succeeded.
using Yap = std::function<QCoro::Task<bool>(Cagri, Json)>;

QWidget *maasBolumu(const QString &kod, QWidget *ust);
QWidget *kuryeHakedisDuzeni(const QString &kod, const std::optional<QString> &profil, QWidget *ust);
QWidget *personel(const muhasebe_arka::MuhasebeOzeti &ozet, Yap yap, const QString &kod, const QString &ilk,
                  const QString &son, std::function<void()> oku, QWidget *ust);
QWidget *hakedisOdemeleri(const QString &kod, std::function<void()> duzeneGec, QWidget *ust);
QWidget *eBelgeler(const QString &kod, const QString &ilk, const QString &son, QWidget *ust);
QWidget *kuryeAlacaklari(const QString &kod, std::function<void()> firmalaraGit, QWidget *ust);
// The strip of newly uploaded documents (hidden while there are none).
QWidget *yeniEvraklar(const QString &kod, QWidget *ust);

}  // namespace muhasebe
