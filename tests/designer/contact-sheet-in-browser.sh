#!/usr/bin/env bash
# Opens the contact sheet that `vudegen --render-all` makes of the demo library in headless
# Chromium and checks what a reader of the page gets: every picture it shows loads, it shows
# exactly the pictures the library's screens and screen customisations give, each "4x" link
# enlarges its own picture four times and "1x" puts it back, and nothing it refers to lies
# outside its folder.
#
#     contact-sheet-in-browser.sh VUDEGEN SOURCE_ROOT
#
# CHROMIUM names the browser (a path, or a command on PATH); by default it is chromium.
set -uo pipefail
vudegen=$1
root=$2

chromium=$(command -v "${CHROMIUM:-chromium}" || true)
if [[ -z $chromium ]]; then
    echo "FAIL: no browser \"${CHROMIUM:-chromium}\" found; scripts/install-deps.sh installs chromium," \
        "or CHROMIUM names one"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Chromium keeps certificates and caches in the home folder whatever its profile folder.
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
sheet=$work/sheet
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The icon library names its bitmaps relative to the repository's root.
if ! (cd "$root" && "$vudegen" --no-profile --set LibPath=examples/demo/lib/ \
    --set IcoPath=examples/demo/icons/ --scale 1 --render-all "$sheet"); then
    echo "FAIL: vudegen --render-all failed"
    exit 1
fi
if [[ ! -f $sheet/index.html ]]; then
    echo "FAIL: vudegen --render-all wrote no index.html"
    exit 1
fi

# The pictures the library calls for, read from the library files themselves: every screen of
# vude_scr.dat as SCR_ID.png, every screen of a customisation file vude_scr_NAME.dat as
# SCR_ID@NAME.png. A screen's identifier is the line after its "#screen" line.
screenIds() {
    tr -d '\r' <"$1" | awk 'after { print $1 } { after = ($1 == "#screen") }'
}
expected=$(
    for file in "$root"/examples/demo/lib/vude_scr*.dat; do
        name=$(basename "$file" .dat)
        customisation=${name#vude_scr}
        customisation=${customisation#_}
        screenIds "$file" | while read -r id; do
            echo "$id${customisation:+@$customisation}.png"
        done
    done | LC_ALL=C sort
)
[[ -n $expected ]] || fail "no screens read from $root/examples/demo/lib"
written=$(cd "$sheet" && printf '%s\n' *.png | LC_ALL=C sort)
[[ $written == "$expected" ]] ||
    fail "the pictures written are not those of the library's screens:
$written
expected:
$expected"

# The page stands alone: no script of its own, nothing fetched from elsewhere.
outside=$(grep -Eio '<script|https?:|(src|href)="//|url\(["'"'"']?//' "$sheet/index.html")
[[ -z $outside ]] || fail "index.html refers outside its folder or holds a script: $outside"

# A copy of the page with a script before </body>. The page's own images load lazily, so each
# address is loaded afresh; the results are written into the page for --dump-dom.
cat >"$work/check.js" <<'EOF'
<script>
const lines = [];
(async () => {
    const folder = new URL('.', document.baseURI).href;
    const inFolder = address => {
        const url = new URL(address, document.baseURI);
        return url.protocol === 'file:' && url.href.startsWith(folder);
    };
    const name = address => decodeURIComponent(new URL(address, document.baseURI).pathname
                                               .split('/').pop());
    const images = [...document.images];
    const sources = images.map(image => image.getAttribute('src'));
    const sizes = new Map();
    let loaded = 0, broken = 0;
    await Promise.all(sources.map(source => new Promise(done => {
        const image = new Image();
        image.onload = () => {
            if (image.naturalWidth > 0 && image.naturalHeight > 0) {
                loaded++;
                sizes.set(source, image.naturalWidth);
                lines.push('picture ' + name(source));
            } else {
                broken++;
                lines.push('broken-picture ' + name(source) + ' (no pixels)');
            }
            done();
        };
        image.onerror = () => { broken++; lines.push('broken-picture ' + name(source)); done(); };
        image.src = source;
    })));
    lines.push('loaded ' + loaded, 'broken ' + broken, 'total ' + sources.length);
    for (const element of document.querySelectorAll('[src], [href]'))
        for (const attribute of ['src', 'href'])
            if (element.hasAttribute(attribute) && !inFolder(element.getAttribute(attribute)))
                lines.push('outside ' + element.getAttribute(attribute));
    for (const entry of performance.getEntriesByType('resource'))
        if (!inFolder(entry.name))
            lines.push('outside ' + entry.name);
    // The fragment changes as the link is clicked; measuring lays the page out again. A
    // requestAnimationFrame would never come under --virtual-time-budget after it.
    const settle = () => new Promise(done => setTimeout(done, 0));
    const width = image => parseFloat(getComputedStyle(image).width);
    for (const image of images) {
        const source = image.getAttribute('src');
        const figure = image.closest('figure');
        const links = figure ? [...figure.querySelectorAll('a')] : [];
        const enlarge = links.find(link => link.textContent.trim() === '4x');
        const close = links.find(link => link.textContent.trim() === '1x');
        if (!enlarge || !close) {
            lines.push('links-missing ' + name(source));
            continue;
        }
        const before = width(image);
        enlarge.click();
        await settle();
        const enlarged = width(image);
        const others = [...document.querySelectorAll(':target')].filter(other => other !== figure);
        close.click();
        await settle();
        const after = width(image);
        // At --scale 1 a picture is as wide as its screen.
        const wanted = 4 * (sizes.get(source) || NaN);
        const verdict = enlarged === wanted && others.length === 0 && after === before &&
                        before < enlarged ? 'enlarged' : 'not-enlarged';
        lines.push(verdict + ' ' + name(source) + ' ' + before + ' ' + enlarged + ' ' + after +
                   ' wanted ' + wanted);
    }
    lines.push('done');
})().catch(error => lines.push('error ' + error)).finally(() => {
    const result = document.createElement('pre');
    result.id = 'check-result';
    result.textContent = '\n' + lines.join('\n') + '\n';
    document.body.append(result);
});
</script>
EOF
awk -v script="$work/check.js" '
    /<\/body>/ && !inserted { while ((getline line < script) > 0) print line; inserted = 1 }
    { print }' "$sheet/index.html" >"$sheet/check.html"

# A file address for the copy, every byte outside the unreserved ones as %XX.
address=file://
path=$sheet/check.html
for ((at = 0; at < ${#path}; at++)); do
    c=${path:at:1}
    case $c in
    [A-Za-z0-9/._~-]) address+=$c ;;
    *) address+=$(printf '%%%02X' "'$c") ;;
    esac
done

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       "--window-size=1280,900" --virtual-time-budget=10000)
# Chromium refuses to start as root with its sandbox.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
dom=$(timeout 60 "$chromium" "${flags[@]}" --dump-dom "$address" 2>"$work/chromium.log")
status=$?
result=$(printf '%s\n' "$dom" | sed -n '/<pre id="check-result">/,/<\/pre>/p')
if [[ $status -ne 0 || $result != *$'\ndone\n'* ]]; then
    echo "FAIL: Chromium (exit status $status) did not finish the check of $address"
    [[ -n $result ]] && printf '%s\n' "$result"
    tail -20 "$work/chromium.log"
    exit 1
fi

# The lines of the results that start with WORD, without it.
lines() { printf '%s\n' "$result" | sed -n "s/^$1 //p"; }
total=$(lines total)
loaded=$(lines loaded)
broken=$(lines broken)
pictures=$(printf '%s\n' "$written" | grep -c .)
[[ $broken == 0 ]] || fail "$broken broken pictures: $(lines broken-picture | tr '\n' ' ')"
[[ $loaded == "$total" ]] || fail "$loaded of the $total pictures the page shows loaded"
[[ $total == "$pictures" ]] || fail "the page shows $total pictures, $pictures were written"
shown=$(lines picture | LC_ALL=C sort)
[[ $shown == "$written" ]] || fail "the pictures that loaded are not those written:
$shown
written:
$written"
problems=$(printf '%s\n' "$result" | grep -E '^(outside|links-missing|not-enlarged) ')
[[ -z $problems ]] || fail "$problems"
enlarged=$(lines enlarged | grep -c .)
[[ $enlarged == "$pictures" ]] || fail "$enlarged of the $pictures pictures enlarged by their 4x link"

if [[ $failures -ne 0 ]]; then
    echo "$failures checks failed; the page's results:"
    printf '%s\n' "$result"
    exit 1
fi
echo "$loaded pictures loaded in Chromium, each enlarged by its 4x link"
