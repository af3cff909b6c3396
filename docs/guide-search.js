// The guide's own search: every page whose text holds all the words typed,
// the pages whose titles hold them first.
(function () {
    var field = document.getElementById("guide-search-field");
    var results = document.getElementById("guide-search-results");
    if (!field || !results || typeof guideSearchIndex === "undefined") return;

    function show() {
        var words = field.value.toLowerCase().split(/\s+/).filter(function (w) { return w.length > 0; });
        results.innerHTML = "";
        if (words.length === 0) return;
        var found = guideSearchIndex.filter(function (page) {
            return words.every(function (w) { return page.text.indexOf(w) >= 0; });
        });
        found.sort(function (a, b) {
            var inA = words.every(function (w) { return a.title.toLowerCase().indexOf(w) >= 0; });
            var inB = words.every(function (w) { return b.title.toLowerCase().indexOf(w) >= 0; });
            return (inB ? 1 : 0) - (inA ? 1 : 0);
        });
        if (found.length === 0) {
            var none = document.createElement("li");
            none.textContent = "No page of the guide has " + words.join(" and ");
            results.appendChild(none);
        }
        found.forEach(function (page) {
            var item = document.createElement("li");
            var link = document.createElement("a");
            link.href = page.url;
            link.textContent = page.title;
            item.appendChild(link);
            results.appendChild(item);
        });
    }
    field.addEventListener("input", show);
    field.addEventListener("keydown", function (e) {
        if (e.key === "Escape") { field.value = ""; show(); }
    });
})();
