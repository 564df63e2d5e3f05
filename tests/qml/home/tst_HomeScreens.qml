import QtQuick
import QtTest
import Tavelo

// The home page's views over a stand-in controller: the poster tile, the desktop row arrows,
// the form chosen by width and what each form shows for the controller's states.
Item {
    id: scene
    width: 1400
    height: 900

    Component { id: fakeBloc; FakeHomeBloc {} }
    Component { id: tileComponent; MediaPosterTile {} }
    Component { id: rowComponent; HomeMediaRow { arrows: true; rowHeight: 340; tileWidth: 160; sideMargin: 48 } }
    Component { id: homeComponent; HomeScreen {} }
    Component { id: cardComponent; ContinueWatchingCard {} }

    TestCase {
        name: "HomeScreens"
        when: windowShown

        function init() {
            AppTheme.updateThemeColors(true, "#69F0AE")
        }

        function findAll(item, name, out) {
            out = out || []
            if (!item)
                return out
            if (item.objectName === name && item.visible !== false)
                out.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }
        function find(item, name) {
            const all = findAll(item, name)
            return all.length > 0 ? all[0] : null
        }
        function makeHome(width, bloc) {
            return createTemporaryObject(homeComponent, scene, { width: width, height: 900, bloc: bloc })
        }
        function filledBloc() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            bloc.trending.assign(bloc.entries(6, 1))
            bloc.indiaTopMovies.assign(bloc.entries(6, 20))
            bloc.popularMovies.assign(bloc.entries(6, 40))
            bloc.popularSeries.assign(bloc.entries(6, 60))
            bloc.heroItems.assign(bloc.entries(5, 20))
            return bloc
        }

        function test_tileIs120WideWithA2to3PosterAndItsLines() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const tile = createTemporaryObject(tileComponent, scene, { item: bloc.record(7) })
            compare(tile.width, 120)
            compare(tile.posterHeight, 180)
            verify(find(tile, "poster").failed, "no poster address: the film-icon placeholder")
            compare(find(tile, "titleLine").text, "Title 7")
            compare(find(tile, "metaText").text, "7.3 \u2022 2024")

            const untitled = createTemporaryObject(tileComponent, scene, { item: bloc.record(8, { title: null }), width: 160 })
            compare(untitled.posterHeight, 240)
            compare(find(untitled, "titleLine").text, "")
        }

        function test_desktopRowArrowsFollowTheScroll() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const row = createTemporaryObject(rowComponent, scene, { width: 900, title: "Trending Movies", items: bloc.list(bloc.entries(20)) })
            // A fresh row: forward only.
            verify(!row.canScrollBack)
            verify(row.canScrollForward)
            verify(!find(row, "backArrow"))
            verify(find(row, "forwardArrow"))

            row.scrollBy(500)
            tryVerify(() => row.canScrollBack)
            verify(row.canScrollForward)

            row.scrollBy(100000) // clamped at the end
            tryVerify(() => !row.canScrollForward)
            verify(row.canScrollBack)
            verify(!find(row, "forwardArrow"))
            row.scrollBy(-100000)
            tryVerify(() => !row.canScrollBack)
        }

        function test_desktopArrowsStepBy500AndTheFlagsTurnAt20Pixels() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const row = createTemporaryObject(rowComponent, scene, { width: 900, items: bloc.list(bloc.entries(20)) })
            const list = row.list
            const start = list.contentX // the row's start, the left margin showing
            // 20 tiles of 160 with 12 between, both 48-pixel margins, 900 shown.
            const maxOffset = 20 * 160 + 19 * 12 + 2 * 48 - 900

            mouseClick(find(row, "forwardArrow"))
            tryCompare(list, "contentX", start + 500)
            mouseClick(find(row, "forwardArrow"))
            tryCompare(list, "contentX", start + 1000)
            mouseClick(find(row, "backArrow"))
            tryCompare(list, "contentX", start + 500)

            const flags = [
                { offset: 20, back: false, forward: true },
                { offset: 21, back: true, forward: true },
                { offset: maxOffset - 21, back: true, forward: true },
                { offset: maxOffset - 20, back: true, forward: false }
            ]
            for (const f of flags) {
                list.contentX = start + f.offset
                compare(row.canScrollBack, f.back, "back at " + f.offset)
                compare(row.canScrollForward, f.forward, "forward at " + f.offset)
            }
            // A step past the end stops at the end.
            list.contentX = start + maxOffset - 100
            row.scrollBy(500)
            tryCompare(list, "contentX", start + maxOffset)
        }

        function test_aRowThatFitsKeepsItsForwardArrowWhichDoesNothing() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const row = createTemporaryObject(rowComponent, scene, { width: 1200, items: bloc.list(bloc.entries(2)) })
            const before = row.list.contentX
            verify(find(row, "forwardArrow"))
            row.scrollBy(500)
            wait(450)
            compare(row.list.contentX, before)
            verify(row.canScrollForward)
            verify(!row.canScrollBack)
        }

        function test_formFollowsTheWidth_data() {
            return [
                { tag: "1000 is a phone", width: 1000, form: "phone", item: "mobileHomeScreen" },
                { tag: "1001 is a desktop", width: 1001, form: "desktop", item: "desktopHomeScreen" }
            ]
        }
        function test_formFollowsTheWidth(data) {
            const home = makeHome(data.width, filledBloc())
            compare(home.form, data.form)
            compare(home.formItem.objectName, data.item)
        }

        function test_noHeroWithoutTopMoviesButTheRowsStay_data() {
            return [{ tag: "phone", width: 420, hero: "mobileHero" }, { tag: "desktop", width: 1300, hero: "desktopHero" }]
        }
        function test_noHeroWithoutTopMoviesButTheRowsStay(data) {
            const bloc = filledBloc()
            bloc.indiaTopMovies.assign([])
            bloc.heroItems.assign([])
            const home = makeHome(data.width, bloc)
            verify(!find(home, data.hero))
            verify(find(home, "row_trending"))
            verify(!find(home, "row_indiaTopMovies"))
            verify(find(home, "row_popularSeries"))
        }

        function test_aGenreMatchingNothingHidesTheRowsButKeepsTheChips() {
            const bloc = filledBloc()
            const home = makeHome(1300, bloc)
            bloc.trending.assign([])
            bloc.indiaTopMovies.assign([])
            bloc.popularMovies.assign([])
            bloc.popularSeries.assign([])
            bloc.selectedGenreId = 10749
            for (const key of ["trending", "indiaTopMovies", "popularMovies", "popularSeries"])
                verify(!find(home, "row_" + key), key)
            verify(find(home, "desktopHero"), "the hero never follows the filter")
            const all = find(home, "genreChip_All")
            verify(all, "the chips stay so All can be chosen")
            all.choose()
            compare(bloc.lastSelection, null)
        }

        function test_continueWatchingShowsFiveOnThePhoneAndTenOnTheDesktop_data() {
            return [{ tag: "phone", width: 420, shown: 5 }, { tag: "desktop", width: 1300, shown: 10 }]
        }
        function test_continueWatchingShowsFiveOnThePhoneAndTenOnTheDesktop(data) {
            const bloc = filledBloc()
            bloc.continueWatching.assign(bloc.entries(10, 100))
            const home = makeHome(data.width, bloc)
            const cards = find(home, "continueWatchingCards")
            compare(cards.count, data.shown)
        }

        function test_aContinueWatchingRefreshMovesCardsAndLeavesTheRows_data() {
            return [{ tag: "phone", width: 420, shown: 5 }, { tag: "desktop", width: 1300, shown: 6 }]
        }
        function test_aContinueWatchingRefreshMovesCardsAndLeavesTheRows(data) {
            const bloc = filledBloc()
            bloc.continueWatching.assign(bloc.entries(6, 100))
            const home = makeHome(data.width, bloc)
            const cards = find(home, "continueWatchingCards")
            const row = find(home, "row_trending").list
            tryVerify(() => row.itemAtIndex(0) !== null && cards.itemAtIndex(1) !== null)
            const tile = row.itemAtIndex(0)
            const card = cards.itemAtIndex(1)
            compare(card.item.id, 101)

            // 103 watched again: it comes first.
            const next = bloc.entries(6, 100)
            next.unshift(next.splice(3, 1)[0])
            bloc.continueWatching.assign(next)
            cards.forceLayout()
            row.forceLayout()
            compare(cards.count, data.shown)
            compare(cards.itemAtIndex(0).item.id, 103)
            verify(cards.itemAtIndex(2) === card, "a card that stays is moved, not rebuilt")
            verify(row.itemAtIndex(0) === tile, "the other rows keep their tiles")

            // Progress on one title: its card takes the new value in place.
            next[2] = bloc.entry(101, { progress: 0.7 })
            bloc.continueWatching.assign(next)
            cards.forceLayout()
            verify(cards.itemAtIndex(2) === card)
            compare(card.item.progress, 0.7)
        }

        function test_cardLabelsAndProgress() {
            const bloc = createTemporaryObject(fakeBloc, scene)
            const series = bloc.record(5, { media_type: "tv", progress: 0.25 })
            const card = createTemporaryObject(cardComponent, scene, { item: series, form: "desktop", episodeText: bloc.episodeLabel(series) })
            compare(card.width, 360)
            compare(find(card, "episodeLabel").text, "S1 E1")
            fuzzyCompare(find(card, "progressBar").width, find(card, "progressTrack").width * 0.25, 0.5)
        }

        function test_statesOfEachForm_data() {
            return [
                { tag: "phone loading", width: 420, status: "loading", shown: "homeSkeleton" },
                { tag: "phone error", width: 420, status: "error", shown: "errorText", text: "Error" },
                { tag: "desktop loading", width: 1300, status: "loading", shown: "loadingIndicator" },
                { tag: "desktop error", width: 1300, status: "error", shown: "errorText",
                  text: "Invalid API key: You must be granted a valid key." }
            ]
        }
        function test_statesOfEachForm(data) {
            const bloc = filledBloc()
            bloc.setStatus(data.status, "Invalid API key: You must be granted a valid key.")
            const home = makeHome(data.width, bloc)
            tryVerify(() => find(home, data.shown) !== null && find(home, data.shown).opacity === 1)
            if (data.text) {
                compare(find(home, data.shown).text, data.text)
                const retry = find(home, "retryButton")
                compare(retry.text, "Try again")
                mouseClick(retry)
                compare(bloc.loads, 1, "the error view loads the page again")
            }
            verify(!find(home, "homeFlickable") || find(home, "homeFlickable").opacity === 0
                   || !find(home, "homeFlickable").visible)
        }

        function test_phoneHeaderOpensLiveSports() {
            Router.reset()
            const home = makeHome(420, filledBloc())
            const live = find(home, "liveSportsButton")
            verify(live, "the phone header links to live sports")
            compare(live.Accessible.name, "Live Sports")
            const search = find(home, "searchButton")
            verify(live.mapToItem(home, live.width, 0).x <= search.mapToItem(home, 0, 0).x)
            mouseClick(live)
            compare(Router.location, "/live-sports")
            Router.reset()
        }

        function test_phonePullRefreshes() {
            const bloc = filledBloc()
            const home = makeHome(420, bloc)
            const page = find(home, "homeFlickable")
            tryVerify(() => page.visible)
            mouseDrag(page, 200, 520, 0, 300, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(bloc, "refreshes", 1)
        }
    }
}
