import Tavelo.Core
// The "/genre/:id" page: films first, then series.
PagedMediaPage {
    objectName: "genreMediaScreen"
    tabs: [{ type: "movie", label: "Movies" }, { type: "tv", label: "TV Series" }]
    emptyText: "No titles available in " + title
    formName: "Genre"
    tvGridKey: "tv_grid_"
    tvTopRegion: "tv_genre_top"
    tvGridRegion: "tv_genre_grid"
}
