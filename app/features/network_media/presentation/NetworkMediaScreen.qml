import Tavelo.Core
// The "/network/:id" page, the id being the platform's name: series first, then films.
PagedMediaPage {
    objectName: "networkMediaScreen"
    tabs: [{ type: "tv", label: "TV Series" }, { type: "movie", label: "Movies" }]
    emptyText: "No titles available for " + title
    formName: "Network"
    tvGridKey: "tv_network_grid_"
    tvTopRegion: "tv_network_top"
    tvGridRegion: "tv_network_grid_region"
}
