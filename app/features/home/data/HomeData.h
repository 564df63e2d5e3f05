#pragma once

#include "models/MediaListModel.h"

#include <QList>

namespace tavelo {

// The four catalogue rows of one home fetch, each in the order the catalogue returned it.
struct HomeData {
    QList<MediaListModel> trending;
    QList<MediaListModel> indiaTopMovies;
    QList<MediaListModel> popularMovies;
    QList<MediaListModel> popularSeries;
};

} // namespace tavelo
